/*
 * Gives each test a real media table in a temporary folder and reads its records back as plain
 * values. The constructor makes the folders and default files and then writes the compiler INI
 * that names them, so a table made later by NewTable finds its settings in place. An item goes
 * through AddItem into one record, and Read or ReadAll bring it back by the same field reader.
 * NewTable hands the table a pointer to the fixture's message list, so the fixture must outlive
 * its tables.
 */
#include "media_table_fixture.h"

#include "LxdFactory.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "storage/LxdFieldNames.h"

namespace mdbtest {

namespace {

namespace f = lxd::fld;

// Debug messages are dropped, so tests compare only the others. A null argument is kept as
// "<null>", which tells it apart from an empty string.
void Record(void* context, eLQMessage code, std::wstring* a, std::wstring* b, std::wstring* c, bool debug) {
    if (debug) return;
    auto* messages = static_cast<std::vector<Message>*>(context);
    messages->push_back({int(code), a ? *a : L"<null>", b ? *b : L"<null>", c ? *c : L"<null>"});
}

// The default files, each of its own bytes.
constexpr const wchar_t* kDefaults[] = {L"default.jpg", L"default.avi", L"default.wav", L"default.swf",
                                        L"default.mov", L"default.ra",  L"default.dcr"};

StoredItem ReadCurrent(LxdTable& table) {
    StoredItem item;
    item.found = true;
    // LOCATION and FORMAT are one byte wide, so both are read through this byte and then widened
    // to int.
    unsigned char byte = 0;
    table.GetField(f::ID, item.id);
    table.GetField(f::LOCATION, byte);
    item.location = byte;
    table.GetField(f::FORMAT, byte);
    item.format = byte;
    // The stored length sizes the buffer, and the count GetField returns then cuts it to what was
    // read. An empty memo skips the read.
    item.viewdata.resize(table.GetFieldLength(f::VIEWDATA));
    if (!item.viewdata.empty())
        item.viewdata.resize(
            table.GetField(f::VIEWDATA, item.viewdata.data(), std::uint32_t(item.viewdata.size())));
    table.GetField(f::CPYRGHTID, item.copyright);
    table.GetField(f::PHOTOGRID, item.photographer);
    return item;
}

} // namespace

void PrintTo(const Message& message, std::ostream* out) {
    *out << message.code << " (" << WstringToPChar(message.first) << "|" << WstringToPChar(message.second)
         << "|" << WstringToPChar(message.third) << ")";
}

std::wstring Num(DWORD value) {
    return L" " + std::to_wstring(value);
}

void RuleTable::AddItem(DWORD id, const std::wstring& formatName, const std::wstring& folderName,
                        const std::wstring& fileName, eMediaFormat format) {
    m_pTable->StartAppend();
    m_pTable->Blank();
    AddRecordToTable(id, formatName, folderName, fileName, format);
    m_pTable->Append();
}

MediaTableFixture::MediaTableFixture() {
    fs::create_directories(MediaFolder());
    fs::create_directories(TableFolder());
    // Seeds run from 101 to 107, so the seven files share a size but can be told apart by content.
    unsigned seed = 100;
    for (const wchar_t* name : kDefaults)
        WriteMediaFile(DefaultFolder() / name, 1000, ++seed);
    env.WriteCompilerIni(MediaFolder(), DefaultFolder());
}

std::unique_ptr<RuleTable> MediaTableFixture::NewTable(bool create) {
    auto table = std::make_unique<RuleTable>();
    table->Init(TablePath().wstring(), LXD_DB_CODEBASE, nullptr);
    table->SetDirs(TableFolder().wstring(), env.Root().wstring());
    table->SetMsgCallback(Record, &messages);
    // The two calls report success differently: CreateTable returns true, InitFile returns 0.
    // Either failure gives a null pointer.
    if (create ? !table->CreateTable()
               : table->Table().InitFile(TablePath().wstring(), false, false, false, true) != 0)
        return nullptr;
    return table;
}

void MediaTableFixture::WriteItem(const std::string& relative, std::size_t size, unsigned seed) const {
    WriteMediaFile(MediaFolder() / relative, size, seed);
}

std::string MediaTableFixture::DefaultBytes(const std::wstring& name) const {
    return ReadBytes(DefaultFolder() / name);
}

StoredItem MediaTableFixture::Read(RuleTable& table, DWORD id) {
    LxdTable& t = table.Table();
    // An id that is not there gives a default item whose found is false.
    if (t.Find(std::uint32_t{id}, lxd::tag::ID, true) != 0) return {};
    return ReadCurrent(t);
}

std::vector<StoredItem> MediaTableFixture::ReadAll() const {
    std::vector<StoredItem> items;
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // A table that cannot be opened gives the same empty list as one without records.
    if (table->InitFile(TablePath().wstring(), false, false, false, true) != 0) return items;
    for (short at = table->GotoFirstRec(nullptr); at == 0; at = table->SkipRecs(nullptr, 1))
        items.push_back(ReadCurrent(*table));
    table->CloseFile();
    return items;
}

} // namespace mdbtest
