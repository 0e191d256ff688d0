// The table class of a book's "viewdata" table: its fields and its one tag, the replacement of a
// record's first content from a file, and its dump.
#include "LxdViewdataTable.h"

#include "LxdTable.h"
#include "library/LxdCaseDump.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace {

// In declaration order. LOCATION and LOCATION2 hold an eLocation, FORMAT and FORMAT2 a media
// format code; the contents are memos because their size is not bounded.
constexpr lxd::FieldDecl kFields[] = {
    {lxd::fld::ID, 'C', 4},         {lxd::fld::VIEWDATA, 'M', 10}, {lxd::fld::CAPTION, 'M', 10},
    {lxd::fld::HOTSPOT, 'M', 10},   {lxd::fld::FORMAT, 'C', 1},    {lxd::fld::LOCATION, 'C', 1},
    {lxd::fld::VIEWDATA2, 'M', 10}, {lxd::fld::FORMAT2, 'C', 1},   {lxd::fld::LOCATION2, 'C', 1},
};

constexpr lxd::TagDecl kTags[] = {
    {lxd::tag::ID, "ID", true, false},
};

// Messages of UpdateViewdataField, each with (id, id, file).
constexpr eLQMessage kMediaFileNotCopied{2};
constexpr eLQMessage kContentNotRead{3};

} // namespace

LxdViewdataTable::LxdViewdataTable() = default;

LxdViewdataTable::~LxdViewdataTable() = default;

void LxdViewdataTable::CreateIndex() {
    if (m_pTable) lxd::DeclareTags(*m_pTable, kTags);
}

bool LxdViewdataTable::CreateTable() {
    SendDBGMsg(eLQMessage{15}, nullptr, nullptr, nullptr);
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    std::wstring path = m_tablePath;
    SendDBGMsg(eLQMessage{21}, &path, nullptr, nullptr);
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdViewdataTable::EnsureOpen() {
    if (!m_pTable) return false;
    if (m_pTable->IsTableOpen()) return true;
    // The table to update is optional here: one that cannot be opened at all is a failed update,
    // not a fault of the host.
    try {
        return m_pTable->InitFile(m_tablePath, false, false, false, true) == 0;
    } catch (const LxuException& e) {
        if (e.GetType() != LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED) throw;
        return false;
    }
}

bool LxdViewdataTable::UpdateViewdataField(DWORD id, std::wstring file) {
    if (!EnsureOpen()) return false;
    if (m_pTable->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return false;
    unsigned char location = 0;
    unsigned char format = 0;
    m_pTable->GetField(lxd::fld::LOCATION, location);
    m_pTable->GetField(lxd::fld::FORMAT, format);
    switch (location) {
    case LXD_LOC_TABLE:
        return ReplaceTableContent(id, format, file);
    case LXD_LOC_FILE:
        return ReplaceMediaFile(id, file);
    default:
        return true;
    }
}

bool LxdViewdataTable::ReplaceTableContent(DWORD id, unsigned char format, const std::wstring& file) {
    bool stored;
    if (format == LXD_MF_HTML) {
        std::wstring text;
        stored = ReadFileToWstring(file, text) && m_pTable->SetField(lxd::fld::VIEWDATA, text) == 0;
    } else {
        stored = m_pTable->SetFieldFromFile(lxd::fld::VIEWDATA, file) == 0;
    }
    if (stored && m_pTable->WriteRec() == 0) return true;
    SendMsg(kContentNotRead, id, id, file);
    return false;
}

bool LxdViewdataTable::ReplaceMediaFile(DWORD id, const std::wstring& file) {
    // VIEWDATA comes from the book's input or a package: a name that would leave the table's
    // folder is refused before anything is written.
    std::wstring relative;
    m_pTable->GetField(lxd::fld::VIEWDATA, relative);
    std::wstring folder, name;
    GetFileNameFromPath(m_tablePath, folder, name);
    if (lxu::IsSafeRelativeName(relative) && CopyOneFile(file, folder + relative, false)) return true;
    SendMsg(kMediaFileNotCopied, id, id, file);
    return false;
}

bool LxdViewdataTable::DumpFieldTitles(std::ofstream& out) {
    out << "ID       \t" << "Format \t" << "Location \t" << "Format2 \t" << "Location2 \n";
    return true;
}

bool LxdViewdataTable::DumpRecord(std::ofstream& out) {
    lxd::DumpNumberColumn(out, *m_pTable, lxd::fld::ID);
    const struct {
        const char* format;
        const char* location;
        char end;
    } contents[] = {{lxd::fld::FORMAT, lxd::fld::LOCATION, '\t'}, {lxd::fld::FORMAT2, lxd::fld::LOCATION2, '\n'}};
    for (const auto& content : contents) {
        unsigned char format = 0;
        unsigned char location = 0;
        m_pTable->GetField(content.format, format);
        m_pTable->GetField(content.location, location);
        std::wstring text;
        MediaFormatToString(text, format);
        lxd::WriteDumpText(out, text);
        out << '\t';
        LocationToString(text, static_cast<eLocation>(location));
        lxd::WriteDumpText(out, text);
        out << content.end;
    }
    return true;
}
