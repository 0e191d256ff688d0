// Runs of the archive library (open, add or extract, process) and entry-wise reading: what the
// wildcards select, the header records, progress and cancelling, damaged archives, and the
// separate state of the two copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "module_fixture.h"
#include "raw_zip.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using lxdtest::ArchiveModule;

void WriteFile(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << data;
}

// Entry names and sizes read with cxFirst / cxNext.
std::map<std::string, std::uint32_t> ListEntries(const ArchiveModule& m, const std::string& archive) {
    std::map<std::string, std::uint32_t> out;
    std::int32_t h = CX(m, cxOpenFile)(archive.c_str(), cx::kModeRead);
    EXPECT_GE(h, 0) << archive;
    if (h < 0) return out;
    cxHeader_tag record{};
    cx::SetField32(&record, cx::kSourceHandle, std::uint32_t(h));
    for (auto r = CX(m, cxFirst)(&record); r == 0; r = CX(m, cxNext)(&record))
        out[cx::GetEntryName(&record)] = cx::GetField32(&record, cx::kEntrySize);
    CX(m, cxCloseFile)(h);
    return out;
}

// Every file below a folder, relative, "/"-separated.
std::set<std::string> FilesBelow(const fs::path& root) {
    std::set<std::string> out;
    if (!fs::exists(root)) return out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(e.path().lexically_relative(root).generic_string());
    return out;
}

short Pack(const ArchiveModule& m, const std::string& archive, const std::string& fileSpec) {
    short r = CX(m, cxOpenArchive)(archive.c_str(), cx::kModeProcess);
    if (r >= 0) r = CX(m, cxAdd)(fileSpec.c_str());
    if (r >= 0) r = CX(m, cxProcessArchive)();
    CX(m, cxCloseArchive)();
    return r;
}

short Unpack(const ArchiveModule& m, const std::string& archive, const std::string& fileSpec, const std::string& dest) {
    short r = CX(m, cxOpenArchive)(archive.c_str(), cx::kModeProcess);
    if (r >= 0) r = CX(m, cxExtract)(fileSpec.c_str(), dest.c_str());
    if (r >= 0) r = CX(m, cxProcessArchive)();
    CX(m, cxCloseArchive)();
    return r;
}

class ArchiveRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.Loaded());
        book = tmp.path() / "book";
        WriteFile(book / "libentry.dbf", "dbf");
        WriteFile(book / "libentry.cdx", "cdx-");
        WriteFile(book / "libentry2.dbf", "other table");
        WriteFile(book / "LIBENTRY", "no extension");
        WriteFile(book / "query" / "libentry.dbf", "nested");
        WriteFile(book / "Fonts" / "a.ttf", "font!");
        archive = (tmp.path() / "book.lqb").string();
    }
    lxdtest::TempDir tmp;
    ArchiveModule m;
    fs::path book;
    std::string archive;
};

TEST_F(ArchiveRun, WildcardsSelectOverWholeEntryPaths) {
    ASSERT_EQ(Pack(m, archive, book.string() + "/*.*"), cx::kOk);
    std::map<std::string, std::uint32_t> all = ListEntries(m, archive);
    EXPECT_EQ(all, (std::map<std::string, std::uint32_t>{{"Fonts/", 0}, {"Fonts/a.ttf", 5}, {"LIBENTRY", 12},
                                                          {"libentry.cdx", 4}, {"libentry.dbf", 3},
                                                          {"libentry2.dbf", 11}, {"query/", 0},
                                                          {"query/libentry.dbf", 6}}));
    struct Case {
        const char* pattern;
        std::set<std::string> files;
    } cases[] = {
        {"libentry.*", {"LIBENTRY", "libentry.cdx", "libentry.dbf"}},
        {"*.dbf", {"libentry.dbf", "libentry2.dbf", "query/libentry.dbf"}},
        {"*A.TTF", {"Fonts/a.ttf"}},
        {"?.TTF", {}},
        {"nothing.*", {}},
        {"*", FilesBelow(book)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        fs::path dest = tmp.path() / ("out-" + std::to_string(&c - cases));
        ASSERT_EQ(Unpack(m, archive, archive + "/" + c.pattern, dest.string()),
                  c.files.empty() ? cx::kNothingMatched : cx::kOk);
        EXPECT_EQ(FilesBelow(dest), c.files);
    }

    // Adding with a wildcard packs the matching files at any depth, and no folders.
    std::string dbfs = (tmp.path() / "dbfs.zip").string();
    ASSERT_EQ(Pack(m, dbfs, book.string() + "/*.dbf"), cx::kOk);
    EXPECT_EQ(ListEntries(m, dbfs), (std::map<std::string, std::uint32_t>{
                                        {"libentry.dbf", 3}, {"libentry2.dbf", 11}, {"query/libentry.dbf", 6}}));
}

TEST_F(ArchiveRun, OpeningAndHandlesFailCleanly) {
    std::string missing = (tmp.path() / "missing.lqb").string();
    EXPECT_EQ(CX(m, cxIsArchive)(missing.c_str()), cx::kNoSuchFile);
    EXPECT_LT(CX(m, cxOpenFile)(missing.c_str(), cx::kModeRead), 0);
    EXPECT_LT(Unpack(m, missing, missing + "/*", (tmp.path() / "out").string()), 0);
    EXPECT_FALSE(fs::exists(tmp.path() / "out"));

    std::string text = (tmp.path() / "notes.txt").string();
    WriteFile(text, "not an archive at all");
    EXPECT_LT(CX(m, cxIsArchive)(text.c_str()), 0);
    EXPECT_NE(CX(m, cxIsArchive)(text.c_str()), cx::kNoSuchFile);
    EXPECT_LT(CX(m, cxOpenArchive)(text.c_str(), cx::kModeProcess), 0);
    EXPECT_LT(CX(m, cxProcessArchive)(), 0) << "a run without an open archive";

    cxHeader_tag record{};
    cx::SetField32(&record, cx::kSourceHandle, 12345);
    EXPECT_LT(CX(m, cxFirst)(&record), 0);
    EXPECT_LT(CX(m, cxReadHeader)(&record), 0);
    EXPECT_LT(CX(m, cxCopyFile)(12345, 54321, &record), 0);
    EXPECT_LT(CX(m, cxCloseFile)(12345), 0);
}

TEST_F(ArchiveRun, ProgressReportsTheTotalAndCancelStopsWithoutArchive) {
    static std::vector<std::pair<int, std::uint32_t>> events;
    static int answer;
    auto record = [](cxHeader_tag*, int event, std::uint32_t value) {
        events.push_back({event, value});
        return event == cx::kProgressAdvance ? answer : 1;
    };
    ASSERT_EQ(CX(m, cxRegisterFunction)(cx::kProgressFunctionId, record), cx::kOk);
    WriteFile(book / "big.fpt", std::string(3 << 20, 'm'));
    const std::uint32_t total = 3 + 4 + 11 + 12 + 6 + 5 + (3 << 20);

    events.clear();
    answer = 1;
    ASSERT_EQ(Pack(m, archive, book.string() + "/*"), cx::kOk);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), std::make_pair(int(cx::kProgressBegin), total));
    std::uint32_t last = 0;
    for (auto [event, value] : events)
        if (event == cx::kProgressAdvance) {
            EXPECT_GE(value, last);
            last = value;
        }
    EXPECT_EQ(last, total);

    events.clear();
    ASSERT_EQ(Unpack(m, archive, archive + "/*", (tmp.path() / "out").string()), cx::kOk);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), std::make_pair(int(cx::kProgressBegin), total));

    answer = 0;
    std::string cancelled = (tmp.path() / "cancelled.lqb").string();
    EXPECT_EQ(Pack(m, cancelled, book.string() + "/*"), cx::kCancelled);
    EXPECT_FALSE(fs::exists(cancelled));
    EXPECT_EQ(Unpack(m, archive, archive + "/*", (tmp.path() / "out2").string()), cx::kCancelled);
    EXPECT_FALSE(fs::exists(tmp.path() / "out2" / "big.fpt"));
    CX(m, cxRegisterFunction)(cx::kProgressFunctionId, nullptr);
}

TEST_F(ArchiveRun, DamagedArchivesFailWithoutPartialFiles) {
    const std::string body(200000, 'b');
    const std::string good = lxdtest::RawZip({{"first.dbf", "complete"}, {"body.fpt", body}});
    const std::size_t bodyAt = good.find(body);
    std::string flipped = good;
    flipped[bodyAt + body.size() / 2] ^= 0x5A; // same length, wrong checksum
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"checksum", flipped},
        {"cut in the data", good.substr(0, bodyAt + 1000)},
        {"cut in the directory", good.substr(0, good.size() - 30)},
        {"zeroed directory", good.substr(0, good.size() - 60) + std::string(60, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = (tmp.path() / "damaged.zip").string();
        lxdtest::WriteBytes(path, c.bytes);
        fs::path dest = tmp.path() / "out";
        fs::remove_all(dest);
        EXPECT_LT(Unpack(m, path, path + "/*", dest.string()), 0);
        std::set<std::string> left = FilesBelow(dest);
        EXPECT_EQ(left.count("body.fpt"), 0u) << "a damaged file presented as complete";
        for (const std::string& f : left) EXPECT_EQ(f, "first.dbf") << "left behind: " << f;
        if (left.count("first.dbf")) {
            EXPECT_EQ(lxdtest::ReadBytes((dest / "first.dbf").string()), "complete");
        }
    }
}

TEST_F(ArchiveRun, EachCopyKeepsItsOwnPassword) {
    ArchiveModule second("VoDizav2.dll");
    ASSERT_TRUE(second.Loaded());
    ASSERT_EQ(CX(m, cxSetPassword)("s3cret words"), cx::kOk);
    ASSERT_EQ(Pack(m, archive, book.string() + "/*"), cx::kOk);
    // The plain bytes of the files never appear in the encrypted archive.
    EXPECT_EQ(lxdtest::ReadBytes(archive).find("other table"), std::string::npos);

    EXPECT_EQ(Unpack(second, archive, archive + "/*", (tmp.path() / "nopw").string()), cx::kPasswordError);
    EXPECT_TRUE(FilesBelow(tmp.path() / "nopw").empty());
    ASSERT_EQ(CX(second, cxSetPassword)("wrong"), cx::kOk);
    EXPECT_EQ(Unpack(second, archive, archive + "/*", (tmp.path() / "wrong").string()), cx::kPasswordError);
    ASSERT_EQ(CX(second, cxSetPassword)("s3cret words"), cx::kOk);
    ASSERT_EQ(Unpack(second, archive, archive + "/*", (tmp.path() / "right").string()), cx::kOk);
    EXPECT_EQ(FilesBelow(tmp.path() / "right"), FilesBelow(book));
}

} // namespace
