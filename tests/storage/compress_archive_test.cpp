// Packages through the compressor: a book folder packed, sized, unpacked whole and table by
// table; replaced archives; passwords; copies; progress and cancelling; the two library copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdCompress.h"
#include "lxu/compress_progress.h"
#include "tests/platform/archive/raw_zip.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>; // relative path -> content; folders end in "/"

void WriteFile(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << data;
}

Tree ReadTree(const fs::path& root) {
    Tree out;
    if (!fs::exists(root)) return out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = e.path().lexically_relative(root).generic_string();
        if (e.is_directory()) out[rel + "/"] = "";
        else out[rel] = lxdtest::ReadBytes(e.path().string());
    }
    return out;
}

std::string Bytes(std::size_t n, unsigned seed) {
    std::string s(n, '\0');
    unsigned x = seed;
    for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
    return s;
}

// A compiled book: tables of three files, a "Fonts" and a "query" folder, an empty "Temp".
Tree BookTree() {
    std::string records;
    for (int i = 0; i < 2000; ++i) records += "0123456789 Record " + std::to_string(i) + " of the table     ";
    return {
        {"attributes.dbf", records},      {"attributes.cdx", Bytes(4096, 1)}, {"attributes.fpt", Bytes(9000, 2)},
        {"libentry.dbf", "libentry data"}, {"libentry.cdx", Bytes(512, 3)},    {"libentry.fpt", std::string(700, 'm')},
        {"libentry2.dbf", "a different table"},
        {"book.lqc", "Type=1\r\nISBN=0123456789\r\n"},
        {"Fonts/", ""},                    {"Fonts/Caf\xc3\xa9.ttf", Bytes(30000, 4)},
        {"query/", ""},                    {"query/libentry.dbf", "query copy"},
        {"query/results.dbf", records.substr(0, 5000)},
        {"Temp/", ""},
    };
}

void MakeTree(const fs::path& root, const Tree& tree) {
    fs::create_directories(root);
    for (auto& [rel, data] : tree) {
        if (rel.back() == '/') fs::create_directories(root / rel);
        else WriteFile(root / rel, data);
    }
}

std::uint32_t TotalSize(const Tree& tree) {
    std::uint32_t n = 0;
    for (auto& [rel, data] : tree) n += std::uint32_t(data.size());
    return n;
}

class CompressArchive : public ::testing::Test {
protected:
    void SetUp() override {
        book = tmp.path() / "0123456789";
        MakeTree(book, BookTree());
        package = (tmp.path() / "0123456789.lqb").wstring();
    }
    std::wstring W(const fs::path& p) { return p.wstring(); }
    lxdtest::TempDir tmp;
    fs::path book;
    std::wstring package;
};

TEST_F(CompressArchive, BookFolderRoundTrip) {
    LxdCompress c;
    ASSERT_EQ(c.GetSlot(), 0);
    ASSERT_TRUE(c.CompressDir(W(book), package));

    std::uint32_t total = 1;
    ASSERT_TRUE(c.GetTotalSize(package, total));
    EXPECT_EQ(total, TotalSize(BookTree()));

    ASSERT_TRUE(c.DecompressAll(package, W(tmp.path() / "all")));
    EXPECT_EQ(ReadTree(tmp.path() / "all"), BookTree());

    // Exactly the table's files: not another table whose name begins the same, not the
    // "query" folder's file of the same name.
    const Tree full = BookTree();
    ASSERT_TRUE(c.DecompressTable(package, L"libentry", W(tmp.path() / "user")));
    EXPECT_EQ(ReadTree(tmp.path() / "user"), (Tree{{"libentry.dbf", full.at("libentry.dbf")},
                                                   {"libentry.cdx", full.at("libentry.cdx")},
                                                   {"libentry.fpt", full.at("libentry.fpt")}}));
}

TEST_F(CompressArchive, FailuresAreReported) {
    LxdCompress c;
    ASSERT_TRUE(c.CompressDir(W(book), package));
    const fs::path out = tmp.path() / "out";
    const std::wstring missing = W(tmp.path() / "missing.lqb");
    const std::wstring text = W(tmp.path() / "notes.txt");
    WriteFile(text, "plain text, not an archive");

    EXPECT_FALSE(c.DecompressTable(missing, L"libentry", W(out)));
    EXPECT_FALSE(c.DecompressTable(package, L"nosuchtable", W(out)));
    EXPECT_FALSE(c.DecompressTable(text, L"libentry", W(out)));
    EXPECT_FALSE(c.DecompressAll(missing, W(out)));
    EXPECT_FALSE(c.DecompressAll(text, W(out)));
    EXPECT_TRUE(ReadTree(out).empty());

    std::uint32_t total = 7;
    EXPECT_FALSE(c.GetTotalSize(missing, total));
    EXPECT_EQ(total, 0u);

    std::wstring target = W(tmp.path() / "x.lqb");
    EXPECT_FALSE(c.CompressDir(W(tmp.path() / "no-such-folder"), target));
    EXPECT_FALSE(fs::exists(target));
    // A character the narrow text cannot hold fails the conversion, not the wrong file.
    std::wstring odd = W(tmp.path()) + L"/\u4e66.lqb";
    EXPECT_FALSE(c.CompressDir(W(book), odd));
    EXPECT_FALSE(c.CopyFileA(missing, W(tmp.path() / "copy.lqb")));
    EXPECT_FALSE(fs::exists(tmp.path() / "copy.lqb"));
    EXPECT_FALSE(c.CopyFileA(package, W(tmp.path() / "no-such-folder" / "copy.lqb")));
}

TEST_F(CompressArchive, ReplacesAnExistingArchive) {
    LxdCompress c;
    fs::path other = tmp.path() / "other";
    MakeTree(other, {{"only.txt", "the new content"}});
    ASSERT_TRUE(c.CompressDir(W(book), package));
    ASSERT_TRUE(c.CompressDir(W(other), package));
    ASSERT_TRUE(c.DecompressAll(package, W(tmp.path() / "out")));
    EXPECT_EQ(ReadTree(tmp.path() / "out"), (Tree{{"only.txt", "the new content"}}));

    // A file there that is no archive is replaced as well.
    WriteFile(package, "junk");
    ASSERT_TRUE(c.CompressDir(W(other), package));
    std::uint32_t total = 0;
    ASSERT_TRUE(c.GetTotalSize(package, total));
    EXPECT_EQ(total, 15u);
}

TEST_F(CompressArchive, EmptyFolderGivesAnEmptyArchive) {
    LxdCompress c;
    fs::create_directories(tmp.path() / "empty");
    ASSERT_TRUE(c.CompressDir(W(tmp.path() / "empty"), package));
    std::uint32_t total = 5;
    ASSERT_TRUE(c.GetTotalSize(package, total));
    EXPECT_EQ(total, 0u);
    EXPECT_TRUE(c.DecompressAll(package, W(tmp.path() / "out")));
    EXPECT_FALSE(c.DecompressTable(package, L"libentry", W(tmp.path() / "out")));
}

TEST_F(CompressArchive, PasswordProtectedPackages) {
    {
        LxdCompress writer;
        ASSERT_TRUE(writer.SetPassword(L"Pa\u00dfwort 2024"));
        ASSERT_TRUE(writer.CompressDir(W(book), package));
    }
    EXPECT_EQ(lxdtest::ReadBytes(fs::path(package).string()).find("a different table"), std::string::npos);

    LxdCompress reader;
    EXPECT_FALSE(reader.DecompressAll(package, W(tmp.path() / "nopw")));
    EXPECT_FALSE(reader.DecompressTable(package, L"libentry", W(tmp.path() / "nopw")));
    ASSERT_TRUE(reader.SetPassword(L"Passwort 2024"));
    EXPECT_FALSE(reader.DecompressAll(package, W(tmp.path() / "wrong")));
    EXPECT_TRUE(ReadTree(tmp.path() / "nopw").empty());
    EXPECT_TRUE(ReadTree(tmp.path() / "wrong").empty());
    EXPECT_FALSE(reader.SetPassword(L"\u4e66")) << "a password the narrow text cannot hold";

    ASSERT_TRUE(reader.SetPassword(L"Pa\u00dfwort 2024"));
    ASSERT_TRUE(reader.DecompressAll(package, W(tmp.path() / "right")));
    EXPECT_EQ(ReadTree(tmp.path() / "right"), BookTree());
    // The copy is encrypted again under the same password.
    std::wstring copy = W(tmp.path() / "copy.lqb");
    ASSERT_TRUE(reader.CopyFileA(package, copy));
    ASSERT_TRUE(reader.DecompressAll(copy, W(tmp.path() / "copied")));
    EXPECT_EQ(ReadTree(tmp.path() / "copied"), BookTree());
    LxdCompress stranger;
    EXPECT_FALSE(stranger.DecompressAll(copy, W(tmp.path() / "stranger")));
}

TEST_F(CompressArchive, CopyHoldsEveryEntry) {
    LxdCompress c;
    ASSERT_TRUE(c.CompressDir(W(book), package));
    std::wstring copy = W(tmp.path() / "copy.lqb");
    WriteFile(copy, "an older copy");
    ASSERT_TRUE(c.CopyFileA(package, copy));
    ASSERT_TRUE(c.DecompressAll(copy, W(tmp.path() / "out")));
    EXPECT_EQ(ReadTree(tmp.path() / "out"), BookTree());

    fs::create_directories(tmp.path() / "empty");
    std::wstring empty = W(tmp.path() / "empty.lqb");
    ASSERT_TRUE(c.CompressDir(W(tmp.path() / "empty"), empty));
    ASSERT_TRUE(c.CopyFileA(empty, copy));
    std::uint32_t total = 1;
    ASSERT_TRUE(c.GetTotalSize(copy, total));
    EXPECT_EQ(total, 0u);
}

TEST_F(CompressArchive, ProgressReachesTheReceiverAndCancels) {
    LxdCompress c;
    std::vector<std::pair<DWORD, DWORD>> seen;
    bool goOn = true;
    auto previous = lxu::SetCompressProgressCallback([&](DWORD done, DWORD total) {
        seen.push_back({done, total});
        return goOn;
    });
    ASSERT_TRUE(c.CompressDir(W(book), package));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair(TotalSize(BookTree()), TotalSize(BookTree())));
    for (auto [done, total] : seen) EXPECT_LE(done, total);

    seen.clear();
    ASSERT_TRUE(c.DecompressAll(package, W(tmp.path() / "out")));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().first, TotalSize(BookTree()));

    goOn = false;
    std::wstring cancelled = W(tmp.path() / "cancelled.lqb");
    EXPECT_FALSE(c.CompressDir(W(book), cancelled));
    EXPECT_FALSE(fs::exists(cancelled));
    EXPECT_FALSE(c.DecompressAll(package, W(tmp.path() / "cancelled")));
    lxu::SetCompressProgressCallback(previous);
}

TEST(CompressorSlots, TwoCopiesAtMostAndSlotsAreReused) {
    auto first = std::make_unique<LxdCompress>();
    auto second = std::make_unique<LxdCompress>();
    LxdCompress third;
    EXPECT_EQ(first->GetSlot(), 0);
    EXPECT_EQ(second->GetSlot(), 1);
    EXPECT_EQ(third.GetSlot(), -1);

    // A compressor without a copy fails its archive work and still writes readable memo values.
    lxdtest::TempDir tmp;
    std::wstring archive = tmp.wstr() + L"/a.lqb";
    std::uint32_t total = 0;
    EXPECT_FALSE(third.CompressDir(tmp.wstr(), archive));
    EXPECT_FALSE(third.GetTotalSize(archive, total));
    EXPECT_FALSE(third.SetPassword(L"x"));
    char* memo = nullptr;
    std::uint32_t n = 0;
    ASSERT_TRUE(third.CompressToMemory(memo, n, "abc", 3));
    EXPECT_EQ(std::string(memo, n), std::string("\0\0\0\0abc", 7));
    delete[] memo;

    first.reset();
    LxdCompress next;
    EXPECT_EQ(next.GetSlot(), 0);
    second.reset();
    LxdCompress again;
    EXPECT_EQ(again.GetSlot(), 1);
}

} // namespace
