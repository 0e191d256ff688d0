// Static page utilities.
#include "LxdHTML.h"

#include <cwctype>
#include <mutex>

#include "lxu/paths.h"
#include "media/LxdPageTexts.h"

namespace {

// The extension shared by the whole program; value is read and written only with lock held.
struct Extension {
    std::mutex lock;
    std::wstring value = L".htm";
};

Extension& PageExtension() {
    // A local static is built at the first call, thread-safely, so it is ready even for code that
    // runs during static initialization.
    static Extension extension;
    return extension;
}

// The characters a file name may not hold, in the order they are replaced.
constexpr const wchar_t* kIllegalInNames[] = {L" ", L"/", L"\\", L"(", L")", L"[", L"]",
                                              L"{", L"}", L":", L"\"", L"'", L"?", L"*"};

bool IsAsciiAlpha(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// A URL scheme and "://" at the start: a letter, then letters, digits, "+", "-" or ".".
bool BeginsWithScheme(const std::wstring& text) {
    if (text.empty() || !IsAsciiAlpha(text[0])) return false;
    size_t i = 1;
    while (i < text.size() &&
           (IsAsciiAlpha(text[i]) || (text[i] >= L'0' && text[i] <= L'9') || text[i] == L'+' || text[i] == L'-' ||
            text[i] == L'.'))
        ++i;
    return text.compare(i, 3, L"://") == 0;
}

void ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
    if (from.empty() || from == to) return;
    // The search goes on behind the inserted text, so it ends even when the replacement contains
    // the text sought.
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void LxdHTML::SetHTMLExtension(const std::wstring& ext) {
    std::lock_guard guard(PageExtension().lock);
    PageExtension().value = ext;
}

std::wstring LxdHTML::GetHTMLExtension() {
    std::lock_guard guard(PageExtension().lock);
    // The copy is made while the lock is held; a reference would let callers read the string
    // unguarded.
    return PageExtension().value;
}

void LxdHTML::AddHTMLExtension(std::wstring& name) { name += GetHTMLExtension(); }
// Adds a fixed extension, whatever SetHTMLExtension has set.
void LxdHTML::AddHTMLExtension4Letters(std::wstring& name) { name += L".html"; }

void LxdHTML::RemoveIllegalCharactersFromName(std::wstring& name) {
    // Each character becomes its own "_", so "My page (1).htm" turns into "My_page__1_.htm".
    for (const wchar_t* what : kIllegalInNames) RemoveOneCharacterFromName(name, what);
}

void LxdHTML::RemoveOneCharacterFromName(std::wstring& name, const std::wstring& what) {
    // Each replacement shortens the name or removes one character that is not "_", so searching
    // again from the start ends; "_" itself would never end and changes nothing.
    if (what.empty() || what == L"_") return;
    for (size_t at = name.find(what); at != std::wstring::npos; at = name.find(what)) name.replace(at, what.size(), L"_");
}

void LxdHTML::TranslateFileName(std::wstring& out, const std::wstring& in, bool barForColon) {
    // Clearing comes first, so out and in must be different strings.
    out.clear();
    if (in.empty()) return;
    // Text that is already an address is returned untouched, before the separators are converted
    // below.
    if (BeginsWithScheme(in) || in.find(L"http://") != std::wstring::npos || in.find(L"file://") != std::wstring::npos) {
        out = in;
        return;
    }
    if (in[0] == L'.') {
        out = in;
    } else if (in.rfind(GetDirSeparator(), 0) == 0) {
        out = L"file://" + in;
    } else {
        std::wstring name = in;
        if (barForColon && name.size() > 1 && name[1] == L':') name[1] = L'|';
        out = L"file:///" + name;
    }
    ReplaceAll(out, GetDirSeparator(), GetURLDirSeparator());
}

// Reads the first marker of the form "<!name=a;b>". The field name is lowercased but the page is
// searched as it is, so the marker must be in lower case there. For "Item", "<!item=12;;7>"
// appends "12" and "7" to whatever values already holds. A marker without values still returns
// true.
bool LxdHTML::GetFieldFromHtml(const char* field, std::vector<std::wstring>& values, const std::wstring& html) {
    if (!field) return false;
    std::wstring marker = L"<!";
    for (const char* c = field; *c; ++c) marker += static_cast<wchar_t>(std::towlower(static_cast<unsigned char>(*c)));
    marker += L"=";
    const size_t at = html.find(marker);
    if (at == std::wstring::npos) return false;
    const size_t from = at + marker.size();
    const size_t end = html.find(L'>', from);
    if (end == std::wstring::npos) return false;
    for (size_t piece = from; piece < end;) {
        size_t next = html.find(L';', piece);
        // A ";" beyond the closing ">" belongs to later text, so the piece is cut at the marker's
        // end.
        if (next == std::wstring::npos || next > end) next = end;
        if (next > piece) values.push_back(html.substr(piece, next - piece));
        piece = next + 1;
    }
    return true;
}

// The DIV breaks the page only where the rule from GetPageBreakStyle is present too.
std::wstring LxdHTML::GetPageBreak() { return L"\r\n<DIV CLASS=\"page\"></DIV>\r\n"; }

std::wstring LxdHTML::GetPageBreakStyle() {
    return L"\r\n<STYLE>\r\n     DIV.page { page-break-before: always } \r\n</STYLE>\r\n";
}

// Wraps the text in place, so a second call would wrap it twice.
void LxdHTML::InsertHeaderAndFooter(std::wstring& html) { html = lxd::page::Html() + html + lxd::page::PageEnd(); }
