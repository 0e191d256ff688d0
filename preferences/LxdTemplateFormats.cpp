// The template's per-media-format tables and their built-in defaults.
#include "LxdTemplatePrefs.h"

#include "lxu/codepage.h"
#include "lxu/numbers.h"
#include "lxu/rcstring.h"
#include "preferences/LxdTemplateSettings.h"

#include <algorithm>
#include <iterator>

using namespace lxd::tmpl;

namespace {

// File extensions of the formats that have built-in ones, used for an entry left empty.
struct BuiltInExtensions {
    WORD format;
    const wchar_t* extensions;
};
constexpr BuiltInExtensions kBuiltInExtensions[] = {
    {4, L"mov"},  {10, L"swf"}, {16, L"swf"},    {18, L"swf"}, {19, L"pdb"},
    {20, L"mol"}, {21, L"mov"}, {22, L"rpm,ra"}, {23, L"dcr"}, {24, L"zrp"},
};

// The message whose text stands in for an empty not-playable fragment of a format.
struct BuiltInNotPlayable {
    WORD format;
    std::int32_t message;
};
constexpr BuiltInNotPlayable kBuiltInNotPlayable[] = {
    {4, 181},  {10, 183}, {16, 184}, {18, 185}, {19, 186},
    {20, 187}, {21, 182}, {22, 188}, {23, 189}, {24, 190},
};

// Shown full screen for format 4 when the template gives nothing.
const std::wstring& BuiltInFullScreenEmbed() {
    static const std::wstring text(
        L"<EMBED SRC=\"**Kovetz**\" WIDTH=\"**rochav**\" HEIGHT=\"**gova**\" CONTROLLER=TRUE "
        L"LOOP=FALSE AUTOPLAY=FALSE SCALE=\"TOFIT\">");
    return text;
}

constexpr WORD kFullScreenEmbedFormat = 4;

template <class Row, std::size_t N> const Row* RowOf(const Row (&table)[N], WORD format) {
    const auto row =
        std::find_if(std::begin(table), std::end(table), [&](const Row& r) { return r.format == format; });
    return row == std::end(table) ? nullptr : row;
}

} // namespace

namespace lxd::tmpl {

void LoadFormatExtensionDefaults(State& s) {
    for (std::size_t format = 0; format < s.formatExtensions.size(); ++format) {
        if (!s.formatExtensions[format].empty()) continue;
        if (const auto* row = RowOf(kBuiltInExtensions, static_cast<WORD>(format)))
            s.formatExtensions[format] = row->extensions;
    }
}

void LoadNotPlayableDefaults(State& s) {
    for (std::size_t format = 0; format < s.notPlayableHtml.size(); ++format) {
        if (!s.notPlayableHtml[format].empty()) continue;
        if (const auto* row = RowOf(kBuiltInNotPlayable, static_cast<WORD>(format)))
            s.notPlayableHtml[format] = PCharToWstring(LxuRCString::GetString(eLQMessage{row->message}));
    }
}

bool BuildList(const std::wstring& text, const std::wstring& separator, std::vector<std::wstring>& list) {
    list.clear();
    if (text.empty()) return false;
    if (separator.empty()) {
        list.push_back(text);
        return true;
    }
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::wstring::npos; at = text.find(separator, start)) {
        list.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    if (start < text.size()) list.push_back(text.substr(start));
    return true;
}

} // namespace lxd::tmpl

WORD LxdTemplatePrefs::GetMaxMediaFormat() {
    return m_pState->maxMediaFormat;
}
bool LxdTemplatePrefs::GetSupportsFlexibleFormats() {
    return m_pState->flexibleFormats;
}

std::wstring LxdTemplatePrefs::GetMediaHTMLStr(WORD format) {
    return Entry(*m_pState, m_pState->mediaHtml, format, std::wstring());
}
std::wstring LxdTemplatePrefs::GetGalleryMediaHTMLStr(WORD format) {
    return Entry(*m_pState, m_pState->galleryHtml, format, std::wstring());
}
std::wstring LxdTemplatePrefs::GetMediaHTMLStrForFS(WORD format) {
    std::wstring html = Entry(*m_pState, m_pState->fullScreenHtml, format, std::wstring());
    if (html.empty() && format == kFullScreenEmbedFormat) html = BuiltInFullScreenEmbed();
    return html;
}
std::wstring LxdTemplatePrefs::GetNotPlayableHTML(WORD format) {
    return Entry(*m_pState, m_pState->notPlayableHtml, format, std::wstring());
}
std::wstring LxdTemplatePrefs::GetMediaFormatText(WORD format) {
    return Entry(*m_pState, m_pState->mediaFormatText, format, std::wstring());
}
DWORD LxdTemplatePrefs::GetMediaWidth(WORD format) {
    return Entry(*m_pState, m_pState->widths, format, DWORD{0});
}
DWORD LxdTemplatePrefs::GetMediaHeight(WORD format) {
    return Entry(*m_pState, m_pState->heights, format, DWORD{0});
}
DWORD LxdTemplatePrefs::GetMediaEmbeddedWidth(WORD format) {
    return Entry(*m_pState, m_pState->embeddedWidths, format, DWORD{0});
}
DWORD LxdTemplatePrefs::GetMediaEmbeddedHeight(WORD format) {
    return Entry(*m_pState, m_pState->embeddedHeights, format, DWORD{0});
}
eSpecialMediaFormats LxdTemplatePrefs::GetSpecialMediaFormat(WORD format) {
    return eSpecialMediaFormats(Entry(*m_pState, m_pState->specialFormats, format, WORD{0}));
}
bool LxdTemplatePrefs::GetNeedFileExtension(WORD format) {
    return Entry(*m_pState, m_pState->needExtension, format, false);
}
bool LxdTemplatePrefs::GetFullScreenCapable(WORD format) {
    return Entry(*m_pState, m_pState->fullScreenCapable, format, false);
}
bool LxdTemplatePrefs::GetUsesToolBar(WORD format) {
    return Entry(*m_pState, m_pState->usesToolBar, format, false);
}
bool LxdTemplatePrefs::GetAddFullScreenButton(WORD format) {
    return Entry(*m_pState, m_pState->fullScreenButton, format, false);
}
bool LxdTemplatePrefs::GetFormatIsIEPrintable(WORD format) {
    return Entry(*m_pState, m_pState->ieprintable, format, false);
}
bool LxdTemplatePrefs::GetFormatIsWORDPrintable(WORD format) {
    return Entry(*m_pState, m_pState->wordPrintable, format, false);
}
bool LxdTemplatePrefs::GetOverrideIsPlayable(WORD format) {
    return Entry(*m_pState, m_pState->overridePlayable, format, false);
}

bool LxdTemplatePrefs::SetOverrideIsPlayable(WORD format, bool value) {
    State& s = *m_pState;
    if (format > s.maxMediaFormat) return false;
    GeneralStoreCall general(s);
    if (!general.open()) return false;
    if (format < s.overridePlayable.size()) s.overridePlayable[format] = value;
    std::wstring digits;
    WordToWstrDec(digits, format, false);
    return general.store()->SetBool(kOverridePlayable.prefix + digits, value);
}

bool LxdTemplatePrefs::GetFormatExtensions(WORD format, std::vector<std::wstring>& extensions) {
    if (format > m_pState->maxMediaFormat) return false;
    return BuildList(Entry(*m_pState, m_pState->formatExtensions, format, std::wstring()), L",", extensions);
}

bool LxdTemplatePrefs::GetFormatExtensionsIfNeeded(WORD format, std::vector<std::wstring>& extensions) {
    extensions.clear();
    if (format > m_pState->maxMediaFormat) return false;
    if (!GetNeedFileExtension(format)) return true;
    return GetFormatExtensions(format, extensions);
}
