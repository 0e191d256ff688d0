// Packages come from downloads: entries that would land outside the target folder are refused
// before anything is written, links are never made, damaged packages fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LxdCompress.h"
#include "tests/platform/archive/raw_zip.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using lxdtest::RawZip;
using lxdtest::RawZipEntry;

std::vector<std::string> Listing(const fs::path& root) {
    std::vector<std::string> out;
    if (!fs::exists(root)) return out;
    for (auto& e : fs::recursive_directory_iterator(root)) out.push_back(e.path().lexically_relative(root).generic_string());
    return out;
}

TEST(CompressUnsafeEntries, RefusedBeforeAnythingIsWritten) {
    lxdtest::TempDir tmp;
    const fs::path target = tmp.path() / "deep" / "books" / "0123456789";
    const std::string outside = (tmp.path() / "deep" / "evil").string();
    const char* names[] = {
        "../evil",
        "../../evil",
        "tree/../../evil",
        "/tmp/evil-absolute",
        "C:evil",
        "C:/evil",
        "..\\evil",
        "tree\\..\\..\\evil",
        "..",
    };
    LxdCompress c;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // A harmless entry first: it must not be written either.
        std::string bytes = RawZip({{"libentry.dbf", "harmless"}, {name, "payload"}});
        const fs::path package = tmp.path() / "package.lqb";
        lxdtest::WriteBytes(package.string(), bytes);
        EXPECT_FALSE(c.DecompressAll(package.wstring(), target.wstring()));
        EXPECT_TRUE(Listing(target).empty());
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_FALSE(fs::exists("/tmp/evil-absolute"));
        EXPECT_TRUE(c.DecompressTable(package.wstring(), L"libentry", target.wstring()))
            << "the table itself is safe to extract";
        fs::remove_all(target);
    }
}

TEST(CompressUnsafeEntries, LinksAreNotMade) {
    lxdtest::TempDir tmp;
    const fs::path target = tmp.path() / "book";
    const fs::path package = tmp.path() / "package.lqb";
    // A link to outside, then a file written "through" it.
    lxdtest::WriteBytes(package.string(), RawZip({{"Fonts", tmp.str(), 0120777},
                                                 {"escape", "/etc/passwd", 0120777},
                                                 {"libentry.dbf", "data"}}));
    LxdCompress c;
    EXPECT_TRUE(c.DecompressAll(package.wstring(), target.wstring()));
    EXPECT_EQ(Listing(target), std::vector<std::string>{"libentry.dbf"});
    EXPECT_FALSE(fs::is_symlink(target / "Fonts"));
    EXPECT_FALSE(fs::is_symlink(target / "escape"));

    // A link already in the target folder is not followed by the entries below it.
    fs::create_directories(tmp.path() / "elsewhere");
    fs::create_symlink(tmp.path() / "elsewhere", target / "query");
    lxdtest::WriteBytes(package.string(), RawZip({{"query/results.dbf", "x"}}));
    EXPECT_FALSE(c.DecompressAll(package.wstring(), target.wstring()));
    EXPECT_TRUE(Listing(tmp.path() / "elsewhere").empty());
}

TEST(CompressUnsafeEntries, DamagedPackagesFail) {
    lxdtest::TempDir tmp;
    const std::string table(100000, 't');
    std::string good = RawZip({{"libentry.dbf", table}});
    std::string damaged = good;
    damaged[good.find(table) + 500] = 'X';
    const fs::path package = tmp.path() / "package.lqb";
    LxdCompress c;
    for (const std::string& bytes : {damaged, good.substr(0, good.size() / 2), std::string("PK\3\4 nothing more")}) {
        lxdtest::WriteBytes(package.string(), bytes);
        EXPECT_FALSE(c.DecompressAll(package.wstring(), (tmp.path() / "all").wstring()));
        EXPECT_FALSE(c.DecompressTable(package.wstring(), L"libentry", (tmp.path() / "one").wstring()));
        EXPECT_TRUE(Listing(tmp.path() / "all").empty());
        EXPECT_TRUE(Listing(tmp.path() / "one").empty());
    }
}

} // namespace
