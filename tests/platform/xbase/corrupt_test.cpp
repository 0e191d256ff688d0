// Damaged files: every fault gives an error code, never a crash or a read out of bounds.
#include <filesystem>

#include "xbase_fixture.h"

using namespace xbtest;

namespace {

constexpr std::size_t kHeaderLen = 161; // 32 + 4 fields * 32 + 1
constexpr std::size_t kRecordLen = 96;
constexpr std::size_t kNotesOffset = 1 + 4 + 80;

constexpr std::size_t kRef3 = kHeaderLen + 2 * kRecordLen + kNotesOffset; // record 3's memo reference
constexpr std::size_t kLength18 = 18 * 33 + 4;                            // length of the memo at block 18
constexpr std::size_t kNoCut = std::string::npos;

std::string Le32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

std::string Be32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(v >> (24 - 8 * i));
    return s;
}

// One fault: bytes written over the data or memo file at an offset, or the file cut short.
struct Damage {
    const char* what;
    bool memo;
    std::size_t at;
    std::string bytes;
    std::size_t cutTo = kNoCut;
    int code = 0;

    void Apply(std::string& dbf, std::string& fpt) const {
        std::string& s = memo ? fpt : dbf;
        if (cutTo != kNoCut) s.resize(cutTo);
        if (!bytes.empty()) s.replace(at, bytes.size(), bytes);
    }
};

// Reads every field and memo of every record; the number of memo errors met.
int ReadAll(Engine& e, DATA4* d) {
    int memoErrors = 0;
    for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1)) {
        for (int j = 1; j <= d4numFields(d); ++j) {
            FIELD4* f = d4fieldJ(d, j);
            error4set(&e.c4, 0);
            std::string v(f4memoPtr(f), f4memoLen(f));
            if (error4code(&e.c4) == XB_ERR_MEMO) ++memoErrors;
        }
    }
    return memoErrors;
}

class XbaseCorrupt : public ::testing::Test {
protected:
    void SetUp() override {
        base = dir.str() + "/c";
        DATA4* d = e.Create(base, BookFields());
        ASSERT_NE(d, nullptr);
        // Memos at blocks 16, 17, and 18 to 21: the damage below hits the last one.
        AppendBook(d, 1, "one", "first memo");
        AppendBook(d, 2, "two", "second");
        AppendBook(d, 3, "three", std::string(100, 'm'));
        d4close(d);
        dbf = ReadFile(base + ".dbf");
        fpt = ReadFile(base + ".fpt");
    }

    lxdtest::TempDir dir;
    Engine e;
    std::string base, dbf, fpt;
};

} // namespace

TEST_F(XbaseCorrupt, DamagedHeadersRefuseTheOpen) {
    const Damage cases[] = {
        {"data file shorter than a header", false, 0, "", 20, XB_ERR_DATA},
        {"empty data file", false, 0, "", 0, XB_ERR_DATA},
        {"header length past the file", false, 8, "\xff\x7f", kNoCut, XB_ERR_DATA},
        {"header length without a field", false, 8, std::string("\x28\0", 2), kNoCut, XB_ERR_DATA},
        {"record count beyond the file", false, 4, Le32(1000), kNoCut, XB_ERR_DATA},
        {"absurd record count", false, 4, Le32(0xFFFFFFF0u), kNoCut, XB_ERR_DATA},
        {"record length below the fields", false, 10, std::string("\x14\0", 2), kNoCut, XB_ERR_DATA},
        {"no header terminator", false, kHeaderLen - 1, "X", kNoCut, XB_ERR_DATA},
        {"field of zero width", false, 32 + 16, std::string(1, '\0'), kNoCut, XB_ERR_DATA},
        {"memo file shorter than its header", true, 0, "", 100, XB_ERR_MEMO},
        {"memo block size zero", true, 6, std::string(2, '\0'), kNoCut, XB_ERR_MEMO},
    };
    for (const Damage& c : cases) {
        std::string d = dbf, f = fpt;
        c.Apply(d, f);
        WriteFile(base + ".dbf", d);
        WriteFile(base + ".fpt", f);
        error4set(&e.c4, 0);
        DATA4* h = e.Open(base);
        EXPECT_EQ(h, nullptr) << c.what;
        EXPECT_EQ(error4code(&e.c4), c.code) << c.what;
        if (h) d4close(h);
    }
}

TEST_F(XbaseCorrupt, DamagedMemosGiveErrorsAndEmptyValues) {
    const Damage cases[] = {
        {"reference past the memo file", false, kRef3, "  99999999"},
        {"reference into the memo header", false, kRef3, "         3"},
        {"reference that is no number", false, kRef3, "     1x7  "},
        {"reference beyond 32 bits", false, kRef3, "9999999999"},
        {"absurd block length", true, kLength18, Be32(0xFFFFFFF0u)},
        {"length past the end of the file", true, kLength18, Be32(static_cast<std::uint32_t>(fpt.size()))},
        {"memo file cut inside a memo", true, 0, "", 18 * 33 + 50},
    };
    for (const Damage& c : cases) {
        std::string d = dbf, f = fpt;
        c.Apply(d, f);
        WriteFile(base + ".dbf", d);
        WriteFile(base + ".fpt", f);
        DATA4* h = e.Open(base);
        ASSERT_NE(h, nullptr) << c.what;
        EXPECT_EQ(ReadAll(e, h), 1) << c.what;
        ASSERT_EQ(d4go(h, 3), 0);
        EXPECT_EQ(f4memoLen(d4field(h, "NOTES")), 0u) << c.what;
        // The sound memos still read, and a pack refuses to lose the damaged one.
        ASSERT_EQ(d4go(h, 2), 0);
        EXPECT_EQ(Value(h, "NOTES"), "second") << c.what;
        EXPECT_LT(d4pack(h), 0) << c.what;
        EXPECT_EQ(d4recCount(h), 3) << c.what;
        d4close(h);
        EXPECT_EQ(ReadFile(base + ".dbf"), d) << c.what;
    }
}

TEST_F(XbaseCorrupt, FileCutWhileOpenGivesAnErrorNotACrash) {
    DATA4* h = e.Open(base);
    ASSERT_NE(h, nullptr);
    for (std::uint32_t i = 4; i <= 300; ++i)
        AppendBook(h, i, "more", "m");
    // Map both files, then let another program cut them behind the handle's back.
    ASSERT_EQ(d4go(h, 1), 0);
    EXPECT_EQ(Value(h, "NOTES"), "first memo");
    std::filesystem::resize_file(base + ".fpt", 512);
    ASSERT_EQ(d4go(h, 250), 0);
    error4set(&e.c4, 0);
    EXPECT_EQ(f4memoLen(d4field(h, "NOTES")), 0u);
    EXPECT_EQ(error4code(&e.c4), XB_ERR_MEMO);
    std::filesystem::resize_file(base + ".dbf", 4096);
    EXPECT_EQ(d4go(h, 250), XB_ERR_DATA);
    EXPECT_EQ(d4recNo(h), 0);
    EXPECT_EQ(d4go(h, 2), 0);
    d4close(h);
}
