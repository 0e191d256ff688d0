// The batch recompile of attributes over packages of a book compiled and packed by the
// compiler's own stages: each package unpacked, its "attributes" rewritten from one text file and
// packed again into the output folder, the input packages left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "LxdCompress.h"
#include "LxdPreferences.h"
#include "compiled_book_fixture.h"
#include "file_bytes.h"

namespace lxdtest {
namespace {

class BatchRecompile : public CompiledBookTest {
protected:
    fs::path Packages() const { return Root() / "packages"; }
    fs::path Repacked() const { return Root() / "repacked"; }

    // Packs the compiled book twice into Packages(): "TEST-0001.lqb" and a copy "TEST-0002.lqb",
    // and writes the attributes text file with a side file beside them.
    void PackTwoBooks() {
        {
            auto compiler = Compiled();
            ASSERT_TRUE(compiler->CreateBookAttributes());
            fs::create_directories(Packages());
            ASSERT_TRUE(compiler->CompressBook(Out().wstring(), Packages().wstring(), false));
        }
        fs::copy_file(Packages() / "TEST-0001.lqb", Packages() / "TEST-0002.lqb");
        libtest::WriteFile(Packages() / "author.txt", "A. New Author");
        libtest::WriteFile(Packages() / "attributes.txt", "Author|File|author.txt\r\nLOC Number|Text|QA-76\r\n");
        fs::create_directories(Repacked());
        Forget();
    }
    std::unique_ptr<LxdBookCompiler> Batch(bool inPlace = false) {
        auto compiler = std::make_unique<LxdBookCompiler>();
        compiler->Init(Packages().wstring(), (inPlace ? Packages() : Repacked()).wstring(), LXD_DB_CODEBASE);
        recorder.Attach(*compiler);
        return compiler;
    }
    bool Run(LxdBookCompiler& compiler) {
        std::wstring file = (Packages() / "attributes.txt").wstring();
        return compiler.BatchRecompileAttributes(file);
    }
    // The attribute values of a package, unpacked into a folder of its own.
    std::map<std::wstring, std::wstring> Attributes(const fs::path& package) {
        const fs::path folder = Root() / ("unpacked-" + package.filename().string());
        LxdCompress compressor;
        EXPECT_TRUE(compressor.DecompressAll(package.wstring(), folder.wstring())) << package;
        std::map<std::wstring, std::wstring> values;
        LxdPreferences store;
        EXPECT_TRUE(store.Init((folder / "attributes").wstring()));
        for (std::wstring name : {std::wstring(L"Author"), std::wstring(L"LOC Number")}) {
            std::wstring value = L"<missing>";
            store.GetString(name, value);
            values[name] = value;
        }
        return values;
    }
    std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(BatchRecompile, EveryPackageIsRepackedWithTheNewValuesAndTheInputsStayAsTheyWere) {
    PackTwoBooks();
    const std::string first = filebytes::ReadBytes(Packages() / "TEST-0001.lqb");
    auto compiler = Batch();
    ASSERT_TRUE(Run(*compiler));
    EXPECT_EQ((std::vector<int>{215, 143, 144, 216, 215, 143, 144, 216}), recorder.Codes());
    EXPECT_EQ((Packages() / "TEST-0001.lqb").wstring(), recorder.messages[0].first.value_or(L""));
    EXPECT_EQ((std::vector<std::string>{"TEST-0001.lqb", "TEST-0002.lqb"}), Names(Repacked()))
        << "the temporary folder is gone";
    EXPECT_EQ(first, filebytes::ReadBytes(Packages() / "TEST-0001.lqb"));
    EXPECT_EQ(first, filebytes::ReadBytes(Packages() / "TEST-0002.lqb"));
    for (const char* name : {"TEST-0001.lqb", "TEST-0002.lqb"}) {
        const auto values = Attributes(Repacked() / name);
        EXPECT_EQ(L"A. New Author", values.at(L"Author")) << name;
        EXPECT_EQ(L"QA-76", values.at(L"LOC Number")) << name;
    }
}

// A package that does not unpack, one without "attributes" and one whose "attributes" does not
// open are told and skipped, nothing
// written for them (an older repacked package of that name stays); the good one is done.
TEST_F(BatchRecompile, BrokenPackagesAreToldAndSkippedAndTheBatchEndsFalse) {
    PackTwoBooks();
    fs::remove(Packages() / "TEST-0002.lqb");
    libtest::WriteFile(Packages() / "damaged.lqb", "PK\x03\x04 not a zip archive");
    {
        const fs::path folder = Root() / "plain";
        libtest::WriteFile(folder / "tree.dbf", "no attributes here");
        LxdCompress compressor;
        std::wstring archive = (Packages() / "noattributes.lqb").wstring();
        ASSERT_TRUE(compressor.CompressDir(folder.wstring(), archive));
    }
    {
        const fs::path folder = Root() / "badtable";
        libtest::WriteFile(folder / "attributes.dbf", "not a table");
        LxdCompress compressor;
        std::wstring archive = (Packages() / "tablebroken.lqb").wstring();
        ASSERT_TRUE(compressor.CompressDir(folder.wstring(), archive));
    }
    libtest::WriteFile(Repacked() / "damaged.lqb", "older");
    auto compiler = Batch();
    EXPECT_FALSE(Run(*compiler));
    EXPECT_EQ((std::vector<int>{215, 143, 144, 216, 215, 31, 215, 31, 215, 31}), recorder.Codes());
    EXPECT_EQ((Packages() / "damaged.lqb").wstring(), recorder.messages[5].first.value_or(L""));
    EXPECT_EQ((Packages() / "noattributes.lqb").wstring(), recorder.messages[7].first.value_or(L""));
    EXPECT_EQ((Packages() / "tablebroken.lqb").wstring(), recorder.messages[9].first.value_or(L""));
    EXPECT_EQ((std::vector<std::string>{"TEST-0001.lqb", "damaged.lqb"}), Names(Repacked()));
    EXPECT_EQ("older", filebytes::ReadBytes(Repacked() / "damaged.lqb"));
    EXPECT_EQ(L"QA-76", Attributes(Repacked() / "TEST-0001.lqb").at(L"LOC Number"));
}

// With one folder for input and output a package is rewritten in place; a damaged one is never
// packed over itself.
TEST_F(BatchRecompile, InPlaceAGoodPackageIsReplacedAndADamagedOneStays) {
    PackTwoBooks();
    fs::remove(Packages() / "TEST-0002.lqb");
    libtest::WriteFile(Packages() / "damaged.lqb", "PK\x03\x04 not a zip archive");
    auto compiler = Batch(true);
    EXPECT_FALSE(Run(*compiler));
    EXPECT_EQ((std::vector<int>{215, 143, 144, 216, 215, 31}), recorder.Codes());
    EXPECT_EQ("PK\x03\x04 not a zip archive", filebytes::ReadBytes(Packages() / "damaged.lqb"));
    EXPECT_EQ(L"A. New Author", Attributes(Packages() / "TEST-0001.lqb").at(L"Author"));
    EXPECT_EQ((std::vector<std::string>{"TEST-0001.lqb", "attributes.txt", "author.txt", "damaged.lqb"}),
              Names(Packages()));
}

// A compiler with a library of its own batches with that library's compressor: with every other
// copy of the archive library taken, one more compressor would hold none at all.
TEST_F(BatchRecompile, ACompilerWithItsOwnLibraryNeedsNoThirdCompressor) {
    PackTwoBooks();
    fs::remove(Packages() / "TEST-0002.lqb");
    auto compiler = Compiled();
    compiler->Init(Packages().wstring(), Repacked().wstring(), LXD_DB_CODEBASE);
    LxdCompress other; // takes the last free copy, if the compiler's library left one
    Forget();
    ASSERT_TRUE(Run(*compiler));
    EXPECT_EQ((std::vector<int>{215, 143, 144, 216}), recorder.Codes());
    compiler.reset();
    EXPECT_EQ(L"QA-76", Attributes(Repacked() / "TEST-0001.lqb").at(L"LOC Number"));
}

TEST_F(BatchRecompile, AnInputFolderWithoutPackagesIsTold) {
    fs::create_directories(Packages());
    fs::create_directories(Repacked());
    libtest::WriteFile(Packages() / "TEST-0001.zip", "not a package by its name");
    auto compiler = Batch();
    EXPECT_FALSE(Run(*compiler));
    EXPECT_EQ((std::vector<int>{214}), recorder.Codes());
    EXPECT_TRUE(fs::is_empty(Repacked())) << "no temporary folder left";
}

// A side file that is missing, or named outside the input folder, is told by 142 and stores an
// empty value; an empty name is told by 29, an empty value by 45.
TEST_F(BatchRecompile, SideFilesAndEmptyNamesOrValuesAreTold) {
    PackTwoBooks();
    fs::remove(Packages() / "TEST-0002.lqb");
    libtest::WriteFile(Root() / "secret.txt", "secret text");
    libtest::WriteFile(Packages() / "attributes.txt",
                       "Author|File|gone.txt\r\nLOC Number|file|../secret.txt\r\n|Text|orphan\r\nPublisher|Text|\r\n");
    auto compiler = Batch();
    ASSERT_TRUE(Run(*compiler));
    EXPECT_EQ((std::vector<int>{215, 143, 142, 142, 29, 45, 144, 216}), recorder.Codes());
    EXPECT_EQ((Packages() / "gone.txt").wstring(), recorder.messages[2].first.value_or(L""));
    const auto values = Attributes(Repacked() / "TEST-0001.lqb");
    EXPECT_EQ(L"", values.at(L"Author"));
    EXPECT_EQ(L"", values.at(L"LOC Number"));
}

TEST_F(BatchRecompile, TheBookInfoIsReadFromTheLibraryEntry) {
    { auto compiled = Compiled(); }
    auto compiler = Compiler(In());
    EXPECT_EQ(L"", compiler->GetBookName());
    compiler->SetBookInfoFromLqb();
    EXPECT_EQ(L"Test Book", compiler->GetBookName());
}

} // namespace
} // namespace lxdtest
