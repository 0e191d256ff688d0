#include "update_editions_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdBookDO.h"
#include "LxdBookDeltaBuilder.h"
#include "LxdDOID.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLqbCompress.h"
#include "lxu/files.h"
#include "lxu/process.h"

namespace updtest {

namespace {

const char* ActionText(Change::Action action) {
    switch (action) {
    case Change::kAdd: return "add";
    case Change::kDelete: return "delete";
    default: return "update";
    }
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The native input's attribute lines with `name` set to `value` (replaced or appended).
std::string SetAttribute(const std::string& lines, const std::string& name, const std::string& value) {
    std::istringstream in(lines);
    std::string out, line;
    bool set = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(name + "|", 0) == 0) {
            line = name + "|Field|" + value;
            set = true;
        }
        if (!line.empty()) out += line + "\r\n";
    }
    if (!set) out += name + "|Field|" + value + "\r\n";
    return out;
}

} // namespace

void UpdateEditionsTest::SetUp() {
    CompiledBookTest::SetUp();
    // Fonts a packet installs go to the test's own user folders.
    setenv("XDG_DATA_HOME", (Root() / "xdg-data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (Root() / "xdg-cache").c_str(), 1);
    library_.reset();
    {
        LxdBookCaseTable bookcase;
        bookcase.Init((DataFolder() / "bookcase").wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(bookcase.CreateTable());
    }
    {
        auto compiler = Compiled();
        ASSERT_TRUE(compiler->CreateBookAttributes());
        ASSERT_TRUE(compiler->CreateQueryIndex());
        ASSERT_TRUE(compiler->CreateQryResultTable());
        ASSERT_TRUE(compiler->IndexMedia());
        ASSERT_TRUE(compiler->FillSortName());
        Done(compiler);
    }
    std::wstring folder = Out().wstring(), target = BooksFolder().wstring();
    ASSERT_TRUE(LxdLqbCompress().CompressIntoLqb(folder, target, nullptr));
    bool started = false;
    const fs::path dvd = DvdFolder();
    library_ = Start(LXD_INIT_COMPLETE, &started, &dvd);
    ASSERT_TRUE(started);
    std::wstring package = target;
    LxdBookAdder adder(library_.get());
    ASSERT_TRUE(adder.Init(&package));
    ASSERT_FALSE(adder.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_IN_BOOKS));
    ASSERT_TRUE(adder.DecompressArchive(true));
    ASSERT_TRUE(adder.AddBookToLibrary(false, true, false));
    ASSERT_TRUE(adder.CreateBookIndices(nullptr, false));
    ASSERT_TRUE(adder.InitBookForQry());
    ASSERT_NE(nullptr, InstalledBook());
    Forget();
}

void UpdateEditionsTest::TearDown() {
    edition_.reset();
    library_.reset();
    CloseAllTablesFromPath(Root().wstring());
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    CompiledBookTest::TearDown();
}

LxdBook* UpdateEditionsTest::InstalledBook() {
    const LxdBookID id(1);
    return library_ ? library_->GetBook(&id) : nullptr;
}

bool UpdateEditionsTest::CompileNewEdition(const Edition& edition, short number) {
    const fs::path input = Root() / "edition-in";
    fs::remove_all(input);
    fs::remove_all(NewEdition());
    fs::copy(In(), input, fs::copy_options::recursive);
    fs::create_directories(NewEdition());
    const std::string version = std::to_string(number);

    std::string tree;
    for (const Change& c : edition.changes) {
        const std::string id = std::to_string(c.id);
        const std::string name = c.name.empty() ? "Article " + id : c.name;
        tree += std::string(ActionText(c.action)) + "|" + std::to_string(c.parent) + "|" + std::to_string(c.after) + "|";
        if (c.embedded) {
            tree += "|" + id + "|embedded|photo|book|gif|pic6.gif|na|na||||0|0|english|" + version + "|\r\n";
            continue;
        }
        libtest::WriteFile(input / ("c" + id + ".htm"), c.text.empty() ? "<p>Article " + id + ".</p>\r\n" : c.text);
        tree += "1|" + id + "|mc|text|book|html|c" + id + ".htm|na|na||||0|2|english|" + version + "|" + name + "\r\n";
    }
    libtest::WriteFile(input / "Tree.txt", tree);
    std::string attributes = ReadText(input / "attributes.txt");
    for (const auto& [name, value] : edition.attributes) attributes = SetAttribute(attributes, name, value);
    libtest::WriteFile(input / "attributes.txt", attributes);
    for (const std::string& font : edition.fonts) libtest::WriteFile(NewEdition() / "Fonts" / font, "font " + font);

    edition_ = std::make_unique<LxdBookCompiler>();
    edition_->Init(input.wstring(), NewEdition().wstring(), (Root() / "templates").wstring(), LXD_DB_CODEBASE);
    recorder.Attach(*edition_);
    std::wstring packet = std::to_wstring(number), book = Installed().wstring(), root = DataRoot().wstring();
    edition_->InitUpdate(true, packet, book);
    if (!edition_->CreateBook(root, nullptr, lxdtest::kNoBook, false, false) || !edition_->CreateLibraryEntry() ||
        !edition_->BuildBookTables(input.wstring(), false) || !edition_->CreateBookAttributes())
        return false;
    // The walk reads the edition's tree, and the packet's entry is taken from its "libentry",
    // under their plain names; the records keep their viewdata in "viewdata" + the number.
    CloseAllTablesFromPath(NewEdition().wstring());
    const std::wstring base = NewEdition().wstring() + L"/";
    return RenameFiles(base + L"tree" + packet, base + L"tree") &&
           RenameFiles(base + L"libentry" + packet, base + L"libentry");
}

fs::path UpdateEditionsTest::BuildPacket(short number, long maxDeleteSequence) {
    const auto failed = [this](const char* step) {
        failedStep_ = step;
        return fs::path();
    };
    if (!edition_ || !edition_->GetBook() || !InstalledBook()) return failed("no edition");
    LxdBook* book = edition_->GetBook();
    LxdBookDO* newRecord = book->GetBookDO();
    // The compiler's record of the edition names no engine; its tables are xBase tables.
    newRecord->SetDBType(LXD_DB_CODEBASE);
    LxdBookDO* oldRecord = InstalledBook()->GetBookDO();
    std::wstring packet = PacketFolder().wstring(), oldFolder = Out().wstring(),
                 newFolder = NewEdition().wstring();
    fs::remove_all(PacketFolder());
    fs::create_directories(PacketFolder());

    LxdBookDeltaBuilder builder(edition_.get());
    builder.SetNumberOfPackets(1);
    builder.SetMaxSeqNumberOfDeletes(maxDeleteSequence);
    if (!builder.CreateDeltaTreeTable(library_.get(), packet, newRecord, 0)) return failed("packet tables");
    for (std::unique_ptr<LxdLQMediaUpdateDO> record(builder.GetFirstDOFromTreeDS(book)); record;
         record.reset(builder.GetNextDOFromTreeDS())) {
        // The update line's child number names the left brother.
        const DWORD after = record->GetChildNum();
        std::unique_ptr<LxdLQMediaUpdateDO> brother;
        if (after != 0 && after != 0xFFFFFFFF) {
            brother = std::make_unique<LxdLQMediaUpdateDO>();
            LxdLocalMOID id(after);
            brother->SetID(&id);
        }
        if (!builder.AddDOtoUpdateTree(record.get(), book, brother.get(), 0)) return failed("record");
    }
    builder.CloseTreeDS();
    builder.CloseDeltaTables();
    if (!builder.BuildAttributesDelta(library_.get(), oldRecord, newRecord, oldFolder, newFolder, packet))
        return failed("attributes");
    if (fs::is_directory(NewEdition() / "Fonts") && !builder.BuildFontsDelta(library_.get(), newFolder, packet))
        return failed("fonts");
    if (!builder.BuildLibraryEntry(library_.get(), oldFolder, newFolder, packet, number)) return failed("entries");
    if (!builder.AddUpdateNumberToAllFileNames(number, packet)) return failed("numbering");
    // The media folders the edition's records fill travel in the packet.
    const std::wstring mediaMark = L"-U" + std::to_wstring(number);
    for (const auto& entry : fs::directory_iterator(NewEdition())) {
        const std::wstring name = entry.path().filename().wstring();
        if (entry.is_directory() && name.rfind(L"data", 0) == 0 && name.size() > mediaMark.size() &&
            name.compare(name.size() - mediaMark.size(), mediaMark.size(), mediaMark) == 0)
            fs::copy(entry.path(), PacketFolder() / name, fs::copy_options::recursive);
    }
    CloseAllTablesFromPath(packet);
    const fs::path out = Root() / "packets";
    fs::create_directories(out);
    if (!edition_->CompressBook(packet, out.wstring(), false)) return failed("packing");
    const fs::path lqu = out / ("TEST-0001-U" + std::to_string(number) + ".lqu");
    return fs::exists(lqu) ? lqu : failed("no package");
}

} // namespace updtest
