// The file "attributes.txt" and its side files.
#include "LxdAttributesTxt.h"

#include "LxdPreferences.h"
#include "LxdTextFiles.h"
#include "library/LxdInputLine.h"
#include "lxu/codepage.h"
#include "lxu/date.h"
#include "lxu/files.h"
#include "lxu/text.h"


namespace {

using eValue = LxdAttributesTxt::eValue;

enum class eKind { Field, File };
// How a side file holds its value: as text, or (a picture) as its bytes one for one.
enum class eContent { Text, Bytes };

// One line of the file. The table is in the order the lines are written; `groupEnd` puts an
// empty line after the line. A line read matches by its exact name.
struct AttributeLine {
    const wchar_t* name;
    eValue value;
    eKind kind;
    const wchar_t* sideFile; // the name written for a File line
    eContent content;
    bool groupEnd;
};

constexpr AttributeLine kLines[] = {
    {L"Book Version #", eValue::BookVersion, eKind::Field, nullptr, eContent::Text, false},
    {L"Text Date", eValue::TextDate, eKind::Field, nullptr, eContent::Text, false},
    {L"Compile Date", eValue::CompileDate, eKind::Field, nullptr, eContent::Text, false},
    {L"User Name", eValue::BCUserName, eKind::Field, nullptr, eContent::Text, false},
    {L"Dewey Decimal", eValue::DeweyDecimal, eKind::Field, nullptr, eContent::Text, false},
    {L"LOC Number", eValue::LOCNumber, eKind::Field, nullptr, eContent::Text, false},
    {L"Merging Level", eValue::MergeLevel, eKind::Field, nullptr, eContent::Text, false},
    {L"How Often To Check", eValue::UpdateHowOftenToCheck, eKind::Field, nullptr, eContent::Text, false},
    {L"Update Next Expected", eValue::UpdateNextExpected, eKind::Field, nullptr, eContent::Text, false},
    {L"Copyright HLink Txt", eValue::CopyrightHLinkTxt, eKind::Field, nullptr, eContent::Text, false},
    // Two names of one value: whichever the file holds last wins.
    {L"Default Bookshelf", eValue::DefaultBookShelf, eKind::Field, nullptr, eContent::Text, false},
    {L"Def Shelf Internal", eValue::DefaultBookShelf, eKind::Field, nullptr, eContent::Text, false},
    {L"Hyper-Query Status", eValue::HyperSearchStatus, eKind::Field, nullptr, eContent::Text, false},
    {L"Open Level", eValue::OpenLevel, eKind::Field, nullptr, eContent::Text, false},
    {L"Body attributes", eValue::BodyAttributes, eKind::Field, nullptr, eContent::Text, false},
    {L"Overview Page #", eValue::OverviewPageNum, eKind::Field, nullptr, eContent::Text, true},
    {L"Copyright", eValue::Copyright, eKind::File, L"Copyright.txt", eContent::Text, false},
    {L"Author", eValue::Author, eKind::File, L"Author.txt", eContent::Text, false},
    {L"Publisher", eValue::Publisher, eKind::File, L"Publisher.txt", eContent::Text, true},
    {L"WebSiteAttached", eValue::WebSiteAttached, eKind::Field, nullptr, eContent::Text, false},
    {L"Web Site Name", eValue::WebSiteName, eKind::Field, nullptr, eContent::Text, false},
    {L"Web Site URL", eValue::WebSiteURL, eKind::Field, nullptr, eContent::Text, false},
    {L"RealISBN", eValue::RealISBN, eKind::File, L"RealIsbn.txt", eContent::Text, false},
    {L"Background", eValue::Background, eKind::File, L"Background.jpg", eContent::Bytes, true},
    {L"Search Language", eValue::SearchLanguage, eKind::Field, nullptr, eContent::Text, true},
};

// Side files that have no line: always read and written under these names.
struct FixedSideFile {
    const wchar_t* name;
    eValue value;
};

constexpr FixedSideFile kFixedSideFiles[] = {
    {L"Overview.txt", eValue::Overview},
    {L"CopyrightPage.txt", eValue::CopyrightPage},
};

const std::wstring& FileName() {
    static const std::wstring name(L"attributes.txt");
    return name;
}

const AttributeLine* FindLine(const std::wstring& name) {
    for (const AttributeLine& line : kLines)
        if (name == line.name) return &line;
    return nullptr;
}

// The value a side file holds; false when it cannot be read.
bool ReadSideFile(const std::wstring& path, eContent content, std::wstring& value) {
    if (content == eContent::Text) return ReadFileToWstring(path, value);
    std::string bytes;
    if (ReadFileIntoString(path, bytes) == 0 && !FileExists(path)) return false;
    PCharToWstring(value, bytes.data(), bytes.size());
    return true;
}

// Writes the value as the whole side file, unless the file already holds exactly that value: an
// unchanged side file is left as it lies. The file is replaced only once the new text is
// complete.
bool WriteSideFile(const std::wstring& path, eContent content, const std::wstring& value) {
    std::wstring current;
    if (FileExists(path) && ReadSideFile(path, content, current) && current == value) return true;
    if (content == eContent::Text) return WriteWstringToFile(path, value);
    const std::string bytes = WstringToPChar(value);
    return WritePCharToFile(path, bytes.data(), static_cast<DWORD>(bytes.size()));
}

} // namespace

LxdAttributesTxt::LxdAttributesTxt() : m_otherAttributes(std::make_unique<LxdPreferencesList>()) {
    Value(eValue::OpenLevel) = L"2";
    Value(eValue::WebSiteAttached) = L"0";
}

LxdAttributesTxt::~LxdAttributesTxt() = default;

void LxdAttributesTxt::SetDir(const std::wstring& folder) {
    m_folder = folder;
    m_path = lxd::InputFilePath(folder, FileName());
}

bool LxdAttributesTxt::ReadFile() {
    LxdInputFile input;
    if (m_path.empty() || !input.Open(m_path)) return false;
    m_otherLines.clear();
    m_otherAttributes = std::make_unique<LxdPreferencesList>();
    while (input.NextLine()) {
        std::wstring line, name, kind, value;
        input.GetLine(line);
        input.GetField(name);
        input.GetField(kind);
        input.GetField(value);
        StoreAttribute(name, kind, value, line);
    }
    input.Close();

    LxuDate(true).GetDate(Value(eValue::CompileDate), false);
    for (const FixedSideFile& side : kFixedSideFiles) {
        std::wstring& text = Value(side.value);
        text.clear();
        if (!ReadFileToWstring(lxd::InputFilePath(m_folder, side.name), text)) text.clear();
    }
    return true;
}

void LxdAttributesTxt::StoreAttribute(const std::wstring& name, const std::wstring& kind,
                                      const std::wstring& value, const std::wstring& line) {
    const AttributeLine* known = FindLine(name);
    std::wstring other;
    std::wstring& target = known ? Value(known->value) : other;
    target = value;
    if (WstrToLower(kind) == L"file") {
        // Only a name inside the folder is followed: the value travels with the book.
        target.clear();
        const eContent content = known ? known->content : eContent::Text;
        if (lxu::IsSafeRelativeName(value)) {
            const std::wstring path = lxd::InputFilePath(m_folder, value);
            if (!FileExists(path) || !ReadSideFile(path, content, target)) target.clear();
        }
    }
    if (known) return;
    m_otherAttributes->AddPreference(name, other);
    m_otherLines += line;
    m_otherLines += L'\n';
}

bool LxdAttributesTxt::WriteFile() {
    if (m_path.empty() || !WriteAttributesFile()) return false;
    return WriteSideFiles();
}

bool LxdAttributesTxt::WriteAttributesFile() {
    LxdOutputFile output;
    if (!output.OpenReplacing(m_path)) return false;
    for (const AttributeLine& line : kLines) {
        const bool file = line.kind == eKind::File;
        // A value is one field: a bar or a line end in it cannot start another field or line.
        std::wstring text = std::wstring(line.name) + L"|" + (file ? L"File" : L"Field") + L"|" +
                            (file ? std::wstring(line.sideFile) : lxd::AsInputField(Value(line.value)));
        output.AddToFile(text, true);
        output.NextLine();
        if (line.groupEnd) output.NextLine();
    }
    output.AddToFile(m_otherLines, true);
    return output.Commit();
}

bool LxdAttributesTxt::WriteSideFiles() {
    bool written = true;
    for (const AttributeLine& line : kLines) {
        if (line.kind != eKind::File) continue;
        written = WriteSideFile(lxd::InputFilePath(m_folder, line.sideFile), line.content, Value(line.value)) &&
                  written;
    }
    for (const FixedSideFile& side : kFixedSideFiles)
        written = WriteSideFile(lxd::InputFilePath(m_folder, side.name), eContent::Text, Value(side.value)) &&
                  written;
    return written;
}

bool LxdAttributesTxt::GetOtherAttribute(std::wstring& name, std::wstring& value) {
    return m_otherAttributes->PopPreference(name, value);
}

// The accessors, one pair per value of the list.
#define LXD_ATTRIBUTES_TXT_GETTER(name)                                                            \
    std::wstring LxdAttributesTxt::Get##name() const { return Value(eValue::name); }
#define LXD_ATTRIBUTES_TXT_GETTER_SETTER(name)                                                     \
    LXD_ATTRIBUTES_TXT_GETTER(name)                                                                \
    void LxdAttributesTxt::Set##name(const std::wstring& value) { Value(eValue::name) = value; }
LXD_ATTRIBUTES_TXT_VALUES(LXD_ATTRIBUTES_TXT_GETTER_SETTER, LXD_ATTRIBUTES_TXT_GETTER)
#undef LXD_ATTRIBUTES_TXT_GETTER_SETTER
#undef LXD_ATTRIBUTES_TXT_GETTER
