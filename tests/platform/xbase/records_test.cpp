// Records: blank buffer, append, positioning, deletion marks and the record-buffer model.
#include <cstring>

#include "xbase_fixture.h"

using namespace xbtest;

namespace {

class XbaseRecords : public ::testing::Test {
protected:
    void SetUp() override {
        base = dir.str() + "/books";
        d = e.Create(base, BookFields());
        ASSERT_NE(d, nullptr);
    }
    void TearDown() override {
        if (d) d4close(d);
    }
    void Fill(int n) {
        for (int i = 1; i <= n; ++i)
            AppendBook(d, static_cast<std::uint32_t>(i), "name " + std::to_string(i),
                       "memo " + std::to_string(i));
    }

    lxdtest::TempDir dir;
    Engine e;
    std::string base;
    DATA4* d = nullptr;
};

} // namespace

TEST_F(XbaseRecords, BlankFillsWithSpacesAndEmptiesMemos) {
    ASSERT_EQ(d4appendStart(d, 0), 0);
    ASSERT_EQ(d4blank(d), 0);
    ASSERT_EQ(d4append(d), 0);
    ASSERT_EQ(d4go(d, 1), 0);
    // A blank binary field reads back as its raw blanks.
    EXPECT_EQ(IdOf(d), 0x20202020u);
    EXPECT_EQ(f4char(d4field(d, "KIND")), ' ');
    EXPECT_EQ(Value(d, "NAME"), std::string(80, ' '));
    EXPECT_EQ(f4memoLen(d4field(d, "NOTES")), 0u);
    EXPECT_EQ(std::string(f4ptr(d4field(d, "NOTES")), 10), std::string(10, ' '));
}

TEST_F(XbaseRecords, AssignCutsOrPadsToTheWidth) {
    FIELD4* id = d4field(d, "ID");
    ASSERT_EQ(d4appendStart(d, 0), 0);
    struct Case {
        std::string in;
        std::string stored;
    } cases[] = {
        {"ab", "ab  "},
        {"abcdef", "abcd"},
        {std::string("\0\x01\0\x02", 4), std::string("\0\x01\0\x02", 4)},
        {"", "    "},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(f4assignN(id, c.in.data(), static_cast<unsigned>(c.in.size())), 0);
        EXPECT_EQ(std::string(f4ptr(id), 4), c.stored);
    }
    ASSERT_EQ(f4assign(id, "xyz"), 0);
    EXPECT_EQ(std::string(f4ptr(id), 4), "xyz ");
    // A character field read "as a memo" gives its width and bytes.
    EXPECT_EQ(f4memoLen(id), 4u);
    EXPECT_EQ(std::string(f4memoPtr(id), 4), "xyz ");
}

TEST_F(XbaseRecords, AppendWritesRecordAndHeaderAtOnce) {
    Fill(3);
    EXPECT_EQ(d4recNo(d), 3);
    EXPECT_EQ(d4recCount(d), 3);
    // A second handle sees the appends without any flush.
    DATA4* other = e.Open(base);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(d4recCount(other), 3);
    ASSERT_EQ(d4go(other, 3), 0);
    EXPECT_EQ(IdOf(other), 3u);
    EXPECT_EQ(Value(other, "NOTES"), "memo 3");
    d4close(other);

    std::string dbf = ReadFile(base + ".dbf");
    EXPECT_EQ(std::uint8_t(dbf[4]), 3);
    EXPECT_GT(std::uint8_t(dbf[1]), 100); // year since 1900
}

// A handle alone on the file appends through a map over room grown ahead; a flush and the close
// leave the file ending at its end mark, and the records read back in another handle.
TEST_F(XbaseRecords, ExclusiveAppendsLeaveTheFileEndingAtItsMark) {
    d4close(d);
    e.c4.accessMode = XB_DENY_RW;
    d = e.Open(base);
    ASSERT_NE(d, nullptr);
    auto checkFile = [&](std::uint32_t count) {
        const std::string dbf = ReadFile(base + ".dbf");
        ASSERT_GE(dbf.size(), 32u);
        const auto* h = reinterpret_cast<const unsigned char*>(dbf.data());
        const std::uint32_t headerLen = h[8] | h[9] << 8, recordLen = h[10] | h[11] << 8;
        ASSERT_EQ(dbf.size(), headerLen + recordLen * count + 1);
        EXPECT_EQ(dbf.back(), '\x1a');
    };
    Fill(500);
    ASSERT_EQ(d4flush(d), 0);
    checkFile(500);
    for (std::uint32_t i = 501; i <= 700; ++i) AppendBook(d, i, "later", "memo " + std::to_string(i));
    ASSERT_EQ(d4close(d), 0);
    d = nullptr;
    checkFile(700);
    e.c4.accessMode = XB_DENY_NONE;
    d = e.Open(base);
    ASSERT_NE(d, nullptr);
    for (std::int32_t n : {1, 500, 501, 700}) {
        ASSERT_EQ(d4go(d, n), 0);
        EXPECT_EQ(IdOf(d), static_cast<std::uint32_t>(n));
        EXPECT_EQ(Value(d, "NOTES"), "memo " + std::to_string(n));
    }
}

TEST_F(XbaseRecords, AppendNeedsAppendStart) {
    EXPECT_EQ(d4append(d), XB_ERR_PARAM);
    EXPECT_EQ(d4recCount(d), 0);
}

TEST_F(XbaseRecords, MovesInRecordOrder) {
    EXPECT_EQ(d4top(d), XB_EOF); // empty table
    EXPECT_TRUE(d4bof(d) && d4eof(d));
    EXPECT_EQ(d4bottom(d), XB_EOF);
    Fill(5);

    struct Step {
        const char* what;
        int (*move)(DATA4*);
        int result;
        std::int32_t recNo;
        bool bof, eof;
    };
    const Step steps[] = {
        {"top", [](DATA4* x) { return d4top(x); }, 0, 1, false, false},
        {"skip 2", [](DATA4* x) { return d4skip(x, 2); }, 0, 3, false, false},
        {"skip -1", [](DATA4* x) { return d4skip(x, -1); }, 0, 2, false, false},
        {"skip -5 passes the start", [](DATA4* x) { return d4skip(x, -5); }, XB_BOF, 1, true, false},
        {"skip 1 from there", [](DATA4* x) { return d4skip(x, 1); }, 0, 2, false, false},
        {"bottom", [](DATA4* x) { return d4bottom(x); }, 0, 5, false, false},
        {"skip 1 passes the end", [](DATA4* x) { return d4skip(x, 1); }, XB_EOF, 0, false, true},
        {"skip -1 from the end", [](DATA4* x) { return d4skip(x, -1); }, 0, 5, false, false},
        {"go 4", [](DATA4* x) { return d4go(x, 4); }, 0, 4, false, false},
        {"go past the end", [](DATA4* x) { return d4go(x, 6); }, XB_EOF, 0, false, true},
        {"go 0", [](DATA4* x) { return d4go(x, 0); }, XB_BOF, 0, true, false},
        {"skip 1 from before the start", [](DATA4* x) { return d4skip(x, 1); }, 0, 1, false, false},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(s.move(d), s.result) << s.what;
        EXPECT_EQ(d4recNo(d), s.recNo) << s.what;
        EXPECT_EQ(d4bof(d) != 0, s.bof) << s.what;
        EXPECT_EQ(d4eof(d) != 0, s.eof) << s.what;
        if (s.recNo > 0) {
            EXPECT_EQ(IdOf(d), static_cast<std::uint32_t>(s.recNo)) << s.what;
        }
    }
}

TEST_F(XbaseRecords, ChangedBufferIsWrittenWhenTheHandleMoves) {
    Fill(3);
    struct Case {
        const char* what;
        int (*leave)(DATA4*);
    } cases[] = {
        {"go", [](DATA4* x) { return d4go(x, 3); }},
        {"skip", [](DATA4* x) { return d4skip(x, 1); }},
        {"top", [](DATA4* x) { return d4top(x); }},
        {"flush", [](DATA4* x) { return d4flush(x); }},
        {"append start", [](DATA4* x) { return d4appendStart(x, 0); }},
    };
    DATA4* reader = e.Open(base);
    ASSERT_NE(reader, nullptr);
    std::string previous = "name 2";
    for (const Case& c : cases) {
        std::string name = std::string("changed by ") + c.what;
        std::string memo = std::string("memo changed by ") + c.what;
        ASSERT_EQ(d4go(d, 2), 0);
        Set(d, "NAME", name);
        Set(d, "NOTES", memo);
        ASSERT_EQ(d4go(reader, 2), 0);
        EXPECT_EQ(Value(reader, "NAME"), previous + std::string(80 - previous.size(), ' ')) << c.what;
        EXPECT_EQ(c.leave(d), 0) << c.what;
        ASSERT_EQ(d4go(reader, 2), 0);
        EXPECT_EQ(Value(reader, "NAME"), name + std::string(80 - name.size(), ' ')) << c.what;
        EXPECT_EQ(Value(reader, "NOTES"), memo) << c.what;
        previous = name;
    }
    d4close(reader);
}

TEST_F(XbaseRecords, UnwrittenChangeStaysInTheBufferOnly) {
    Fill(2);
    ASSERT_EQ(d4go(d, 1), 0);
    Set(d, "NAME", "never written");
    DATA4* reader = e.Open(base);
    ASSERT_EQ(d4go(reader, 1), 0);
    EXPECT_EQ(Value(reader, "NAME").substr(0, 7), "name 1 ");
    // Dropping the change keeps the file as it was.
    EXPECT_EQ(d4changed(d, 0), 1);
    ASSERT_EQ(d4go(d, 2), 0);
    ASSERT_EQ(d4go(reader, 1), 0);
    EXPECT_EQ(Value(reader, "NAME").substr(0, 7), "name 1 ");
    d4close(reader);
}

TEST_F(XbaseRecords, DeletionMarkIsWrittenAndCounted) {
    Fill(3);
    ASSERT_EQ(d4go(d, 2), 0);
    EXPECT_EQ(d4deleted(d), 0);
    ASSERT_EQ(d4delete(d), 0);
    EXPECT_EQ(d4deleted(d), 1);
    ASSERT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(d4recCount(d), 3); // marked records still count
    ASSERT_EQ(d4go(d, 2), 0);
    EXPECT_EQ(d4deleted(d), 1);
    EXPECT_EQ(ReadFile(base + ".dbf")[161 + 96], '*');
    ASSERT_EQ(d4recall(d), 0);
    ASSERT_EQ(d4flush(d), 0);
    EXPECT_EQ(ReadFile(base + ".dbf")[161 + 96], ' ');
    // No record to mark past the end.
    d4go(d, 99);
    EXPECT_LT(d4delete(d), 0);
}

TEST_F(XbaseRecords, WriteToAnotherRecordCopiesMemos) {
    Fill(2);
    ASSERT_EQ(d4go(d, 1), 0);
    ASSERT_EQ(d4write(d, 2), 0);
    ASSERT_EQ(d4go(d, 2), 0);
    EXPECT_EQ(Value(d, "NOTES"), "memo 1");
    // Record 2 has blocks of its own: rewriting it leaves record 1 alone.
    Set(d, "NOTES", "memo 2 again");
    ASSERT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(Value(d, "NOTES"), "memo 1");
    ASSERT_EQ(d4go(d, 2), 0);
    EXPECT_EQ(Value(d, "NOTES"), "memo 2 again");
    EXPECT_EQ(d4write(d, 3), XB_ERR_PARAM);
}

TEST_F(XbaseRecords, ReadOnlyHandleRefusesChanges) {
    Fill(1);
    d4close(d);
    e.c4.readOnly = 1;
    d = e.Open(base);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(f4assign(d4field(d, "NAME"), "x"), XB_ERR_READONLY);
    EXPECT_EQ(f4memoAssign(d4field(d, "NOTES"), "x"), XB_ERR_READONLY);
    EXPECT_EQ(d4delete(d), XB_ERR_READONLY);
    EXPECT_EQ(d4appendStart(d, 0), XB_ERR_READONLY);
    EXPECT_EQ(d4write(d, 1), XB_ERR_READONLY);
    EXPECT_EQ(d4pack(d), XB_ERR_READONLY);
    EXPECT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(Value(d, "NAME").substr(0, 7), "name 1 ");
    EXPECT_EQ(Value(d, "NOTES"), "memo 1");
}

TEST_F(XbaseRecords, AppendStartCanCopyMemos) {
    Fill(1);
    ASSERT_EQ(d4go(d, 1), 0);
    ASSERT_EQ(d4appendStart(d, 1), 0);
    EXPECT_EQ(Value(d, "NOTES"), "memo 1");
    ASSERT_EQ(d4append(d), 0);
    ASSERT_EQ(d4go(d, 1), 0);
    Set(d, "NOTES", "changed");
    ASSERT_EQ(d4go(d, 2), 0);
    EXPECT_EQ(Value(d, "NOTES"), "memo 1");
    ASSERT_EQ(d4appendStart(d, 0), 0);
    EXPECT_EQ(Value(d, "NOTES"), "");
}
