// A compilation as the publishing tool runs it, stage after stage, over a real library: the
// order of what the host is told, the attributes the input's lines give, a library entry that
// cannot be read, and a given library's search control once the compiler is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdQryControlVerity.h"
#include "book_creation_fixture.h"

namespace {

namespace fs = std::filesystem;
using CompilerRun = lxdtest::BookCreationTest;

// The NAME -> VALUE rows of a table (NAME without its padding); a repeated name keeps its last.
std::map<std::wstring, std::wstring> Values(const fs::path& table) {
    std::map<std::wstring, std::wstring> values;
    auto opened = libtest::OpenTable(table);
    if (!opened) return values;
    for (short at = opened->GotoFirstRec(nullptr); at == 0; at = opened->SkipRecs(nullptr, 1)) {
        std::wstring name, value;
        opened->GetField("NAME", name);
        opened->GetField("VALUE", value);
        name.erase(name.find_last_not_of(L' ') + 1);
        values[name] = value;
    }
    return values;
}

// Each stage opens the host's view of it with its first message and closes it with its last:
// the book (11, for the log only), the fonts (149), the library entry (12 ... 145), the tables
// (16 ... 148) and the attributes (143 ... 144).
TEST_F(CompilerRun, EveryStageReportsInTheOrderTheToolRunsThem) {
    // What the sample's tree names beside its own folder: the captions and a large picture.
    const fs::path books = fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books";
    fs::copy(books / "captions", In().parent_path() / "captions", fs::copy_options::recursive);
    libtest::WriteFile(In() / "pic4.gif", "GIF89a" + std::string(200001 - 6, 'x'));
    auto compiler = Compiler(In());
    std::wstring root = DataRoot().wstring();
    ASSERT_TRUE(compiler->CreateBook(root, nullptr, lxdtest::kNoBook, false, false));
    EXPECT_TRUE(compiler->LoadBookFonts(L""));
    EXPECT_TRUE(compiler->CreateLibraryEntry());
    EXPECT_TRUE(compiler->BuildBookTables(In().wstring(), false));
    EXPECT_TRUE(compiler->CreateBookAttributes());

    ASSERT_FALSE(recorder.messages.empty());
    EXPECT_EQ(11, recorder.messages.front().code);
    EXPECT_TRUE(recorder.messages.front().debug);
    const std::vector<int> landmarks = {149, 12, 145, 16, 148, 143, 144};
    std::vector<int> seen;
    for (int code : recorder.Codes())
        if (std::find(landmarks.begin(), landmarks.end(), code) != landmarks.end()) seen.push_back(code);
    EXPECT_EQ(landmarks, seen);
    // Nothing between them went wrong: the sample leaves some attributes empty (45), no more.
    for (int code : recorder.Codes())
        EXPECT_TRUE(code == 45 || std::find(landmarks.begin(), landmarks.end(), code) != landmarks.end()) << code;

    Done(compiler);
    for (const char* table : {"libentry", "tree", "viewdata", "attributes"})
        EXPECT_TRUE(fs::exists(Out() / (std::string(table) + ".dbf"))) << table;
    EXPECT_TRUE(fs::is_directory(Out() / "Fonts"));
    EXPECT_FALSE(fs::exists(Out() / "Temp"));
}

// The attributes file's lines as the stage turns them into rows: either spelling of the file
// kind reads its side file, a name the layout does not know is a further attribute, the two
// shelf names are one value, and what cannot be read is an empty value reported by name.
TEST_F(CompilerRun, AttributeLinesBecomeTheRowsOfTheBook) {
    libtest::WriteFile(Root() / "secret.txt", "swordfish");
    libtest::WriteFile(In() / "a.txt", "Ann Author");
    libtest::WriteFile(In() / "p.txt", "Pub House");
    libtest::WriteFile(In() / "attributes.txt",
                       "Book Version #|Field|1\r\n"
                       "Author|FILE|a.txt\r\n"
                       "Publisher|file|p.txt\r\n"
                       "Copyright|Field|(c) 2026\r\n"
                       "author|Field|lower case\r\n"
                       "Default Bookshelf|Field|First\r\n"
                       "Def Shelf Internal|Field|Second\r\n"
                       "Dewey Decimal|File|gone.txt\r\n"
                       "LOC Number|File|../secret.txt\r\n"
                       "Web Site Name|Field\r\n");
    auto compiler = Created();
    EXPECT_TRUE(compiler->CreateBookAttributes());
    Done(compiler);

    const auto values = Values(Out() / "attributes");
    const std::map<std::wstring, std::wstring> expected = {
        {L"Author", L"Ann Author"},       {L"Publisher", L"Pub House"},  {L"Copyright", L"(c) 2026"},
        {L"author", L"lower case"},       {L"Default Bookshelf", L"Second"},
        {L"Def Shelf Internal", L"Second"}, {L"Dewey Decimal", L""},     {L"LOC Number", L""},
        {L"Web Site Name", L""},
    };
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(values.count(name)) << std::string(name.begin(), name.end());
        EXPECT_EQ(value, values.at(name)) << std::string(name.begin(), name.end());
    }
    for (const auto& [name, value] : values) EXPECT_EQ(std::wstring::npos, value.find(L"swordfish"));
}

// An entry that is there but cannot be opened is reported as such (31), not as missing (146);
// the record keeps the metadata's ISBN.
TEST_F(CompilerRun, ADamagedLibraryEntryIsReportedAsUnreadable) {
    libtest::WriteFile(Out() / "libentry.dbf", "not a table at all");
    auto compiler = Created(nullptr, lxdtest::kNoBook, true);
    EXPECT_EQ((std::vector<std::optional<std::wstring>>{(Out() / "libentry").wstring()}), Firsts(31));
    EXPECT_TRUE(Firsts(146).empty());
    EXPECT_EQ(L"TEST-0001", compiler->GetBook()->GetBookDO()->GetISBN());
}

// A given library's search control reports indexing to the compiler only while it lives: once
// the compiler is gone the control's engine messages reach nobody.
TEST_F(CompilerRun, AGivenLibrarysControlForgetsTheCompilerThatGoes) {
    auto* control = new LxdQryControlVerity();
    ASSERT_TRUE(control->Init((DataFolder() / "QryConfig").wstring(), UserFolder().wstring(), nullptr));
    LxdQryControl* before = library_->GetQryControl();
    library_->SetQryControl(control);

    auto compiler = Created(library_.get());
    compiler->SetUpQueryProgress(1, 1, 1, 9);
    LxdQryControlVerity::OnEngineMessage(control, "Document 1 (1 of 1) indexed");
    EXPECT_EQ(1u, recorder.progress.size()) << "the control reports to the compiler that uses it";

    compiler.reset();
    LxdQryControlVerity::OnEngineMessage(control, "Document 1 (1 of 1) indexed");
    EXPECT_EQ(1u, recorder.progress.size());

    library_->SetQryControl(before);
    delete control;
}

} // namespace
