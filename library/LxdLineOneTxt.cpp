// The file "line1.txt".
#include "LxdLineOneTxt.h"

#include "LxdInputLine.h"
#include "LxdTextFiles.h"
#include "lxu/files.h"

namespace {

const std::wstring& FileName() {
    static const std::wstring name(L"line1.txt");
    return name;
}

// Cover codes of field 6 and the names under which they are offered.
struct CoverFormat {
    const wchar_t* code;
    const wchar_t* name;
};

constexpr CoverFormat kCoverFormats[] = {
    {L"NA", L"Undefined"}, {L"SWF", L"Shockwave Flash"}, {L"SWF SF", L"Single Frame SWF"},
    {L"JPG", L"Jpeg"},     {L"GIF", L"Gif"},
};

constexpr wchar_t kNoCover[] = L"NA";
constexpr wchar_t kFlashCoverFile[] = L"Cover.swf";

// The code of a Flash cover's name; empty for every other name.
std::wstring FlashCoverCode(const std::wstring& name) {
    // These names must stay equal to the ones in kCoverFormats. If they differ, a name given out
    // by GetBookCoverFormat would come back here as no Flash cover, and SetBookCoverFormat would
    // remove the cover.
    if (name == L"Shockwave Flash") return L"SWF";
    if (name == L"Single Frame SWF") return L"SWF SF";
    return {};
}

} // namespace

LxdLineOneTxt::LxdLineOneTxt() = default;
LxdLineOneTxt::~LxdLineOneTxt() = default;

// Has to run before ReadFile or WriteFile, since both work on the path built here.
void LxdLineOneTxt::SetDir(std::wstring& folder) {
    m_folder = folder;
    m_path = lxd::InputFilePath(folder, FileName());
}

std::wstring LxdLineOneTxt::GetInputFileName() { return m_path; }

// Takes 17 fields from the first line: 3 as a group, 4 for the cover, 9 as a group, then the
// title. The reads must stay in this order, as each one continues where the last stopped. A file
// that cannot be opened or has no line gives false with the fields untouched.
bool LxdLineOneTxt::ReadFile() {
    LxdInputFile input;
    if (!input.Open(m_path) || !input.NextLine()) return false;
    input.GetNextFields(3, m_fields1to3);
    for (std::wstring* field : {&m_coverText, &m_coverBook, &m_coverFormat, &m_coverFile}) input.GetField(*field);
    input.GetNextFields(9, m_fields8to16);
    input.GetField(m_title);
    input.Close();
    return true;
}

// Puts the fields back in the order ReadFile takes them, so the groups kept unparsed return to
// their places.
bool LxdLineOneTxt::WriteFile() {
    const std::wstring separator = L" |";
    std::wstring line = lxd::AsInputFields(m_fields1to3);
    for (const std::wstring* field : {&m_coverText, &m_coverBook, &m_coverFormat, &m_coverFile})
        line += separator + lxd::AsInputField(*field);
    line += separator + lxd::AsInputFields(m_fields8to16);
    line += separator + lxd::AsInputField(m_title);
    return WriteWstringToFile(m_path, line);
}

// The code must match exactly: "SWF SF" gives "Single Frame SWF", while an unknown or empty code
// gives an empty name.
std::wstring LxdLineOneTxt::GetBookCoverFormat() {
    for (const CoverFormat& format : kCoverFormats)
        if (m_coverFormat == format.code) return format.name;
    return {};
}

void LxdLineOneTxt::SetBookCoverFormat(std::wstring& name) {
    m_coverText = L"TEXT";
    m_coverBook = L"BOOK";
    const std::wstring flash = FlashCoverCode(name);
    if (!flash.empty()) {
        // Choosing the Flash kind already stored keeps the present cover file name and does not
        // count as a change. Going from "JPG" to "Shockwave Flash" stores "SWF" and "Cover.swf"
        // and sets the flag.
        if (m_coverFormat != flash) {
            m_coverFormat = flash;
            m_coverFile = kFlashCoverFile;
            m_changed = true;
        }
        return;
    }
    // Only Flash covers can be chosen here: any other choice removes the cover.
    if (m_coverFormat != kNoCover) m_changed = true;
    // Must follow the comparison with kNoCover, which needs the old code.
    m_coverText = m_coverBook = m_coverFormat = kNoCover;
    m_coverFile.clear();
}

void LxdLineOneTxt::SetTitle(std::wstring& title) {
    if (title == m_title) return;
    m_title = title;
    m_changed = true;
}

// Set when SetTitle or SetBookCoverFormat finds a difference; ReadFile and WriteFile leave it as
// it is.
bool LxdLineOneTxt::IsDataChanged() { return m_changed; }
