// The anchor table: its fields and tags, rows appended and names looked up, and its dump.
#include "LxdTranslateAnchorsTable.h"

#include "LxdTable.h"
#include "library/LxdCaseDump.h"
#include "storage/LxdTableDeclare.h"

namespace {

// Declares a table of anchor names, file names and LQ names, then fills, searches and dumps it
// through m_pTable. CreateTable declares fields and tags ahead of InitFile; AddAnchor appends
// rows, and both look-ups shape their names with KeyOf, search one tag and pass the result code to
// ReadLqName. Names are cut on writing and on searching alike, so an overlong name can still be
// matched.
constexpr char kAnchorName[] = "AnchorName";
constexpr char kFileName[] = "FileName";
constexpr char kLqName[] = "LqName";
constexpr char kAnchorTag[] = "Anchor";
constexpr char kAnchorFileTag[] = "AnchorFile";

// The two names of the "AnchorFile" key together fill the engine's longest key (240 bytes);
// LqName is no key and takes the longest character field.
constexpr std::uint32_t kAnchorWidth = 120;
constexpr std::uint32_t kFileWidth = 120;
constexpr std::uint32_t kLqNameWidth = 254;

constexpr lxd::FieldDecl kFields[] = {
    {kAnchorName, 'C', kAnchorWidth},
    {kFileName, 'C', kFileWidth},
    {kLqName, 'C', kLqNameWidth},
};

// The first tag serves FindLqName, the second FindLqNameInFile. The expressions spell out the
// values of kAnchorName and kFileName, so a renamed field must be changed here too.
constexpr lxd::TagDecl kTags[] = {
    {kAnchorTag, "AnchorName", false, false},
    {kAnchorFileTag, "AnchorName + FileName", false, false},
};

// Text is stored one byte per character, so a cut by characters is a cut by stored bytes.
std::wstring CutTo(std::wstring text, std::uint32_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

} // namespace

LxdTranslateAnchorsTable::LxdTranslateAnchorsTable() = default;

LxdTranslateAnchorsTable::~LxdTranslateAnchorsTable() = default;

void LxdTranslateAnchorsTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdTranslateAnchorsTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    // The tag expressions refer to the fields, so the fields are declared first; InitFile comes
    // last because it works from both declarations.
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdTranslateAnchorsTable::AddAnchor(std::wstring anchorName, std::wstring fileName, std::wstring lqName) {
    if (anchorName.empty() || !m_pTable) return false;
    if (m_pTable->StartAppend() != 0) return false;
    m_pTable->Blank();
    const bool set = m_pTable->SetField(kAnchorName, CutTo(std::move(anchorName), kAnchorWidth)) == 0 &&
                     m_pTable->SetField(kFileName, CutTo(std::move(fileName), kFileWidth)) == 0 &&
                     m_pTable->SetField(kLqName, CutTo(std::move(lqName), kLqNameWidth)) == 0;
    // Append stands left of the &&, so it runs even after a refused field: false does not prove
    // that no row was added.
    return m_pTable->Append() == 0 && set;
}

bool LxdTranslateAnchorsTable::KeyOf(const char* field, std::wstring& name) {
    // Cuts as AddAnchor does: a 130-character anchor name is stored and sought by its first 120
    // characters, so names that differ only later share a key. Callers check m_pTable before
    // coming here.
    name = CutTo(std::move(name), m_pTable->GetFieldLength(field));
    return m_pTable->PadField(field, name);
}

bool LxdTranslateAnchorsTable::ReadLqName(short found, std::wstring& lqName) {
    if (found != 0) return false;
    // Reads the record on which Find has just stopped, so nothing may move the table in between. A
    // failed read clears lqName, leaving no partial text beside a false result.
    if (m_pTable->GetField(kLqName, lqName) == 0) return true;
    lqName.clear();
    return false;
}

bool LxdTranslateAnchorsTable::FindLqName(std::wstring anchorName, std::wstring& lqName) {
    lqName.clear();
    if (!m_pTable || !KeyOf(kAnchorName, anchorName)) return false;
    return ReadLqName(m_pTable->Find(anchorName, kAnchorTag, true), lqName);
}

bool LxdTranslateAnchorsTable::FindLqNameInFile(std::wstring anchorName, std::wstring fileName,
                                                std::wstring& lqName) {
    lqName.clear();
    if (!m_pTable || !KeyOf(kAnchorName, anchorName) || !KeyOf(kFileName, fileName)) return false;
    return ReadLqName(m_pTable->Find(anchorName, fileName, kAnchorFileTag, true), lqName);
}

bool LxdTranslateAnchorsTable::DumpFieldTitles(std::ofstream& out) {
    out << "Anchor\t" << "FileName\t" << "LQ Name\t" << "\n\n";
    return true;
}

bool LxdTranslateAnchorsTable::DumpRecord(std::ofstream& out) {
    // The column order matches DumpFieldTitles; the last column ends the line instead of adding a
    // tab.
    lxd::DumpTextColumn(out, *m_pTable, kAnchorName, '\t');
    lxd::DumpTextColumn(out, *m_pTable, kFileName, '\t');
    lxd::DumpTextColumn(out, *m_pTable, kLqName, '\n');
    return true;
}
