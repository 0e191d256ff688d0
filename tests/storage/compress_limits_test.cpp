// Packages that fail to extract leave the target folder exactly as it was, whatever stands in
// their way or breaks late; totals of large packages are held at the 32-bit limit or given in
// full.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LxdCompress.h"
#include "lxu/compress_progress.h"
#include "test_support.h"
#include "tests/platform/archive/raw_zip.h"

namespace fs = std::filesystem;

namespace {

using lxdtest::RawZip;
using lxdtest::RawZipEntry;

// Everything below a folder, links not followed: the kind, a file's content, a link's target.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string rel = it->path().lexically_relative(root).generic_string();
        if (it->is_symlink())
            out[rel] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            out[rel] = "folder";
        else
            out[rel] = "file " + lxdtest::ReadBytes(it->path().string());
    }
    return out;
}

void WriteFile(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    lxdtest::WriteBytes(p.string(), data);
}

RawZipEntry Encrypted(const std::string& name, const std::string& data, const std::string& password) {
    RawZipEntry e{name, data};
    e.password = password;
    return e;
}

TEST(CompressLimits, AFailedExtractionLeavesTheTargetAsItWas) {
    lxdtest::TempDir tmp;
    const fs::path target = tmp.path() / "book";
    const fs::path elsewhere = tmp.path() / "elsewhere";
    fs::create_directories(elsewhere / "deeper");
    WriteFile(target / "libentry.dbf", "the installed table");
    WriteFile(target / "libentry.fpt", "its memos");
    WriteFile(target / "notes" / "keep.txt", "kept");
    WriteFile(target / "Fonts", "a file where a folder would go");
    fs::create_directory_symlink(elsewhere, target / "query");
    fs::create_directories(target / "sub");
    fs::create_directory_symlink(elsewhere / "deeper", target / "sub" / "link");
    const auto before = Snapshot(target);
    const auto outside = Snapshot(tmp.path() / "elsewhere");

    // Every package starts with entries that are fine on their own: a replaced table, a new
    // folder and file.
    const std::vector<RawZipEntry> fine = {{"libentry.dbf", "the new table"}, {"new/fresh.dbf", "fresh"}};
    auto with = [&](std::vector<RawZipEntry> bad) {
        std::vector<RawZipEntry> all = fine;
        all.insert(all.end(), bad.begin(), bad.end());
        return all;
    };
    const std::string payload(3000, 'p');
    const std::uint32_t sharedAt = lxdtest::LocalHeaderSize("libentry.dbf") + 13; // the second entry's record
    RawZipEntry late{"late.fpt", std::string(70000, 'l')};
    late.crc = 12345;
    RawZipEntry grows{"grows.fpt", lxdtest::DeflatedZeros(1u << 20), 0100644, 8, 100};
    RawZipEntry huge{"huge.fpt", lxdtest::DeflatedZeros(10), 0100644, 8,
                     fs::space(tmp.path()).available + (1ull << 30)};
    RawZipEntry shared{"shared.fpt", "fresh", 0100644, 0, std::nullopt, std::nullopt, sharedAt};
    struct Case {
        const char* what;
        std::vector<RawZipEntry> entries;
        bool tableOnly = false;
    } cases[] = {
        {"a link in the target", with({{"query/results.dbf", "x"}})},
        {"a deeper link in the target", with({{"sub/link/results.dbf", "x"}})},
        {"a file where a folder must go", with({{"Fonts/a.ttf", "font"}})},
        {"an entry where another needs a folder", with({{"new/fresh.dbf/inner", "x"}})},
        {"a name the file system refuses", with({{std::string(300, 'n'), "x"}})},
        {"a bad checksum late in the package", with({late})},
        {"a bad checksum late in a table", {{"libentry.dbf", "the new table"}, late}, true},
        {"an entry growing past its size", with({grows})},
        {"more than the disk holds", with({huge})},
        {"entries sharing bytes", with({shared})},
        {"entries under two passwords",
         {Encrypted("libentry.dbf", "the new table", "first"), Encrypted("new/fresh.dbf", "fresh", "first"),
          Encrypted("other.dbf", "other", "second")}},
    };
    cases[6].entries[1].name = "libentry.fpt";
    const fs::path package = tmp.path() / "package.lqb";
    LxdCompress c;
    ASSERT_TRUE(c.SetPassword(L"first"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lxdtest::WriteBytes(package.string(), RawZip(k.entries));
        if (k.tableOnly)
            EXPECT_FALSE(c.DecompressTable(package.wstring(), L"libentry", target.wstring()));
        else
            EXPECT_FALSE(c.DecompressAll(package.wstring(), target.wstring()));
        EXPECT_EQ(Snapshot(target), before);
        EXPECT_EQ(Snapshot(tmp.path() / "elsewhere"), outside);
    }

    // Cancelled after the first file was written.
    int calls = 0;
    auto previous =
        lxu::SetCompressProgressCallback([&](DWORD done, DWORD) { return done == 0 || ++calls < 2; });
    lxdtest::WriteBytes(package.string(), RawZip(with({{"more.dbf", "more"}})));
    EXPECT_FALSE(c.DecompressAll(package.wstring(), target.wstring()));
    lxu::SetCompressProgressCallback(previous);
    EXPECT_GE(calls, 2);
    EXPECT_EQ(Snapshot(target), before);

    // A sound package goes in whole, and nothing of the run is left beside its files.
    ASSERT_TRUE(c.DecompressAll(package.wstring(), target.wstring()));
    auto after = before;
    after["libentry.dbf"] = "file the new table";
    after["new"] = "folder";
    after["new/fresh.dbf"] = "file fresh";
    after["more.dbf"] = "file more";
    EXPECT_EQ(Snapshot(target), after);

    // A target that did not exist is not left behind either.
    lxdtest::WriteBytes(package.string(), RawZip(with({late})));
    EXPECT_FALSE(c.DecompressAll(package.wstring(), (tmp.path() / "new" / "book").wstring()));
    EXPECT_FALSE(fs::exists(tmp.path() / "new"));
}

TEST(CompressLimits, TotalsBeyond32BitsAreHeldOrGivenInFull) {
    lxdtest::TempDir tmp;
    const std::string tiny = lxdtest::DeflatedZeros(10);
    struct Case {
        const char* what;
        std::vector<std::uint64_t> sizes;
        std::uint32_t total32;
        std::uint64_t total64;
    } cases[] = {
        {"two entries of 2,621,440,000 bytes", {2621440000ull, 2621440000ull}, 0xFFFFFFFFu, 5242880000ull},
        {"one entry of 5 GiB", {5ull << 30}, 0xFFFFFFFFu, 5ull << 30},
        {"just below the limit", {0xFFFFFFFEull, 1}, 0xFFFFFFFFu, 0xFFFFFFFFull},
        {"small entries", {3, 4}, 7u, 7u},
    };
    LxdCompress c;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<RawZipEntry> entries;
        for (std::uint64_t size : k.sizes)
            entries.push_back({"e" + std::to_string(entries.size()) + ".fpt", tiny, 0100644, 8, size});
        const fs::path package = tmp.path() / "sizes.lqb";
        lxdtest::WriteBytes(package.string(), RawZip(entries));
        std::uint32_t total32 = 1;
        std::uint64_t total64 = 1;
        ASSERT_TRUE(c.GetTotalSize(package.wstring(), total32));
        ASSERT_TRUE(c.GetTotalSize64(package.wstring(), total64));
        EXPECT_EQ(total32, k.total32);
        EXPECT_EQ(total64, k.total64);
    }
    std::uint64_t total64 = 9;
    EXPECT_FALSE(c.GetTotalSize64((tmp.path() / "missing.lqb").wstring(), total64));
    EXPECT_EQ(total64, 0u);
}

} // namespace
