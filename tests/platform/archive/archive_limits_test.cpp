// What an archive may expand to: entries that share bytes are refused, the declared sizes must
// fit the destination's free space less the margin, an entry is stopped when it grows past its
// declared size, and entry sizes are read in full beyond 32 bits.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "module_fixture.h"
#include "raw_zip.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using lxdtest::ArchiveModule;
using lxdtest::RawZip;
using lxdtest::RawZipEntry;

std::set<std::string> FilesBelow(const fs::path& root) {
    std::set<std::string> out;
    if (!fs::exists(root)) return out;
    for (auto& e : fs::recursive_directory_iterator(root))
        out.insert(e.path().lexically_relative(root).generic_string());
    return out;
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class ArchiveLimits : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m.Loaded()); }
    short Unpack(const std::string& bytes, const fs::path& dest) {
        std::string path = (tmp.path() / "package.zip").string();
        lxdtest::WriteBytes(path, bytes);
        short r = CX(m, cxOpenArchive)(path.c_str(), cx::kModeProcess);
        if (r >= 0) r = CX(m, cxExtract)((path + "/*").c_str(), dest.string().c_str());
        if (r >= 0) r = CX(m, cxProcessArchive)();
        CX(m, cxCloseArchive)();
        return r;
    }
    std::uint64_t Available() { return fs::space(tmp.path()).available; }

    lxdtest::TempDir tmp;
    ArchiveModule m;
};

TEST_F(ArchiveLimits, EntriesSharingBytesAreRefusedBeforeAnythingIsWritten) {
    const std::string payload(5000, 'p');
    const std::string first = "first.dbf";
    const std::uint32_t second = lxdtest::LocalHeaderSize(first) + 5; // where the entry after "first" begins
    // The local record of "b.fpt", to be stored as another entry's data.
    const std::string inner =
        RawZip({{"b.fpt", payload}}).substr(0, lxdtest::LocalHeaderSize("b.fpt") + payload.size());
    struct Case {
        const char* what;
        std::vector<RawZipEntry> entries;
    } cases[] = {
        {"records pointing at the same data",
         {{first, "first"},
          {"a.fpt", payload},
          {"b.fpt", payload, 0100644, 0, std::nullopt, std::nullopt, second},
          {"c.fpt", payload, 0100644, 0, std::nullopt, std::nullopt, second}}},
        {"a local record inside another entry's data",
         {{first, "first"},
          {"a.fpt", inner},
          {"b.fpt", payload, 0100644, 0, std::nullopt, std::nullopt,
           second + lxdtest::LocalHeaderSize("a.fpt")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dest = tmp.path() / "out";
        EXPECT_EQ(Unpack(RawZip(c.entries), dest), cx::kCorrupt);
        EXPECT_EQ(FilesBelow(dest), std::set<std::string>{});
    }
    // The same entries, each with bytes of its own, are fine.
    ASSERT_EQ(Unpack(RawZip({{first, "first"}, {"a.fpt", payload}, {"b.fpt", payload}}), tmp.path() / "out"),
              cx::kOk);
    EXPECT_EQ(FilesBelow(tmp.path() / "out"), (std::set<std::string>{first, "a.fpt", "b.fpt"}));
}

TEST_F(ArchiveLimits, DeclaredSizesMustFitTheFreeSpaceLessTheMargin) {
    // Other tests write and delete files meanwhile: every bound keeps a wide distance (up to 1 GiB)
    // from the free space measured here, so that its changes do not move a case across it.
    const std::uint64_t free = Available();
    const std::uint64_t slack = std::min<std::uint64_t>(std::uint64_t(1) << 30, free / 4);
    const std::uint64_t half = free / 2 + slack;
    const std::string tiny = lxdtest::DeflatedZeros(10);
    auto claiming = [&](std::uint64_t size) { return RawZipEntry{"", tiny, 0100644, 8, size}; };
    struct Case {
        const char* what;
        std::vector<RawZipEntry> entries;
    } cases[] = {
        {"one entry larger than the free space", {{"first.dbf", "first"}, claiming(free + (1u << 30))}},
        {"entries that fit one by one but not together",
         {{"first.dbf", "first"}, claiming(half), claiming(half)}},
        {"sizes that would wrap when added", {claiming(UINT64_MAX - 5), claiming(10)}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        int n = 0;
        for (RawZipEntry& e : c.entries)
            if (e.name.empty()) e.name = "big" + std::to_string(n++) + ".fpt";
        const fs::path dest = tmp.path() / "out";
        EXPECT_EQ(Unpack(RawZip(c.entries), dest), cx::kNoRoom);
        EXPECT_FALSE(fs::exists(dest));
    }

    // The margin is a setting: all the free space kept free leaves room for nothing.
    const std::string small = RawZip({{"first.dbf", "first"}});
    {
        ScopedEnv margin("LXD_ARCHIVE_FREE_MARGIN_MB", std::to_string((free + slack) / (1u << 20) + 1));
        EXPECT_EQ(Unpack(small, tmp.path() / "kept"), cx::kNoRoom);
        EXPECT_FALSE(fs::exists(tmp.path() / "kept"));
    }
    ScopedEnv margin("LXD_ARCHIVE_FREE_MARGIN_MB", "0");
    EXPECT_EQ(Unpack(small, tmp.path() / "none"), cx::kOk);
    EXPECT_EQ(FilesBelow(tmp.path() / "none"), std::set<std::string>{"first.dbf"});
}

TEST_F(ArchiveLimits, AnEntryIsStoppedWhenItGrowsPastItsDeclaredSize) {
    // The largest file seen below the destination while the run reports progress.
    static fs::path watched;
    static std::uintmax_t largest;
    auto watch = [](cxHeader_tag*, int, std::uint32_t) {
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(watched, ec))
            if (e.is_regular_file()) largest = std::max(largest, e.file_size());
        return 1;
    };
    ASSERT_EQ(CX(m, cxRegisterFunction)(cx::kProgressFunctionId, watch), cx::kOk);
    const std::size_t expands = 4u << 20;
    const std::uint32_t crc = lxdtest::Crc32(std::string(expands, '\0'));
    struct Case {
        const char* what;
        std::uint64_t declared;
        short result;
    } cases[] = {
        {"declares 1000 bytes", 1000, cx::kCorrupt},
        {"declares one byte less", expands - 1, cx::kCorrupt},
        {"declares its size", expands, cx::kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watched = tmp.path() / ("out-" + std::to_string(&c - cases));
        largest = 0;
        const std::string bytes =
            RawZip({{"first.dbf", "first"},
                    {"zeros.fpt", lxdtest::DeflatedZeros(expands), 0100644, 8, c.declared, crc}});
        EXPECT_EQ(Unpack(bytes, watched), c.result);
        EXPECT_LE(largest, c.declared);
        if (c.result == cx::kOk) {
            EXPECT_EQ(lxdtest::ReadBytes((watched / "zeros.fpt").string()), std::string(expands, '\0'));
        } else {
            EXPECT_FALSE(fs::exists(watched));
        }
    }
    CX(m, cxRegisterFunction)(cx::kProgressFunctionId, nullptr);
}

TEST_F(ArchiveLimits, EntrySizesAreReadInFullBeyond32Bits) {
    const std::string tiny = lxdtest::DeflatedZeros(10);
    const std::string path = (tmp.path() / "sizes.zip").string();
    lxdtest::WriteBytes(path, RawZip({{"five.fpt", tiny, 0100644, 8, 5000000000ull},
                                      {"three.fpt", tiny, 0100644, 8, 3000000000ull},
                                      {"small.dbf", "small"}}));
    std::int32_t h = CX(m, cxOpenFile)(path.c_str(), cx::kModeRead);
    ASSERT_GE(h, 0);
    cxHeader_tag record{};
    cx::SetField32(&record, cx::kSourceHandle, std::uint32_t(h));
    std::vector<std::pair<std::uint32_t, std::int64_t>> sizes;
    for (auto r = CX(m, cxFirst)(&record); r == 0; r = CX(m, cxNext)(&record))
        sizes.push_back({cx::GetField32(&record, cx::kEntrySize), CX(m, cxEntrySize64)(&record)});
    EXPECT_EQ(sizes, (std::vector<std::pair<std::uint32_t, std::int64_t>>{
                         {0xFFFFFFFFu, 5000000000ll}, {3000000000u, 3000000000ll}, {5u, 5ll}}));
    CX(m, cxCloseFile)(h);
    EXPECT_LT(CX(m, cxEntrySize64)(&record), 0) << "a closed handle";
    EXPECT_LT(CX(m, cxEntrySize64)(nullptr), 0);
}

} // namespace
