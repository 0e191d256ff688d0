// Creating and opening tables: file layout, field list, replacement, failures.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/xbase/src/os_files.h"
#include "xbase_fixture.h"

using namespace xbtest;

namespace {

std::uint32_t Le32(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}

} // namespace

TEST(XbaseCreate, WritesFoxProHeaderAndMemoFile) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/Library";
    DATA4* d = e.Create(base, BookFields());
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d4alias(d), "Library");
    EXPECT_EQ(d4numFields(d), 4);
    AppendBook(d, 1, "one", "first memo");
    ASSERT_EQ(d4close(d), 0);

    std::string dbf = ReadFile(base + ".dbf");
    ASSERT_GE(dbf.size(), 32u + 4 * 32 + 1);
    EXPECT_EQ(std::uint8_t(dbf[0]), 0xF5);   // FoxPro with memo
    EXPECT_EQ(Le32(dbf, 4), 1u);             // record count
    EXPECT_EQ(std::uint8_t(dbf[29]), 0x03);  // Windows 1252 mark
    EXPECT_EQ(std::uint8_t(dbf[28]) & 1, 0); // no structural index declared
    std::size_t headerLen = std::uint8_t(dbf[8]) | std::uint8_t(dbf[9]) << 8;
    std::size_t recordLen = std::uint8_t(dbf[10]) | std::uint8_t(dbf[11]) << 8;
    EXPECT_EQ(headerLen, 32u + 4 * 32 + 1);
    EXPECT_EQ(recordLen, 1u + 4 + 80 + 10 + 1);
    EXPECT_EQ(std::uint8_t(dbf[headerLen - 1]), 0x0D);
    EXPECT_EQ(std::string(&dbf[32 + 32 * 2], 5), std::string("NOTES"));
    EXPECT_EQ(dbf[32 + 32 * 2 + 11], 'M');
    EXPECT_EQ(dbf.size(), headerLen + recordLen + 1);
    EXPECT_EQ(std::uint8_t(dbf.back()), 0x1A);

    std::string fpt = ReadFile(base + ".fpt");
    ASSERT_GE(fpt.size(), 512u);
    EXPECT_EQ(std::uint8_t(fpt[6]) << 8 | std::uint8_t(fpt[7]), 33); // block size
    // First block after the 512-byte header is 16 (16 * 33 >= 512); the memo takes one block.
    std::uint32_t next = std::uint32_t(std::uint8_t(fpt[0])) << 24 | std::uint8_t(fpt[1]) << 16 |
                         std::uint8_t(fpt[2]) << 8 | std::uint8_t(fpt[3]);
    EXPECT_EQ(next, 17u);
    // The record holds the block number as ten right-aligned digits.
    std::size_t notesAt = headerLen + 1 + 4 + 80;
    EXPECT_EQ(dbf.substr(notesAt, 10), "        16");
    EXPECT_EQ(fpt.substr(16 * 33, 8), std::string("\0\0\0\1\0\0\0\x0a", 8));
    EXPECT_EQ(fpt.substr(16 * 33 + 8, 10), "first memo");
}

TEST(XbaseCreate, DeclaredTagsMarkTheStructuralIndex) {
    lxdtest::TempDir dir;
    Engine e;
    char id[] = "ID", tag[] = "ID";
    FIELD4INFO fields[] = {{id, 'C', 4, 0, 0}, {}};
    TAG4INFO tags[] = {{tag, "ID", nullptr, 0, 0, 0}, {}};
    std::string base = dir.str() + "/tagged";
    DATA4* d = d4create(&e.c4, base.c_str(), fields, tags);
    ASSERT_NE(d, nullptr);
    d4close(d);
    EXPECT_EQ(std::uint8_t(ReadFile(base + ".dbf")[28]) & 1, 1);
}

TEST(XbaseCreate, TableWithoutMemoHasNoMemoFile) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/plain";
    xbtest::WriteFile(base + ".fpt", "stale memo file of an earlier table");
    DATA4* d = e.Create(base, {{"ID", 'C', 4}});
    ASSERT_NE(d, nullptr);
    d4close(d);
    EXPECT_EQ(std::uint8_t(ReadFile(base + ".dbf")[0]), 0x03);
    EXPECT_FALSE(std::filesystem::exists(base + ".fpt"));
}

TEST(XbaseCreate, SafetyDecidesWhetherAnExistingTableIsReplaced) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/t";
    DATA4* d = e.Create(base, BookFields());
    AppendBook(d, 7, "kept", "memo");
    d4close(d);

    e.c4.safety = 1;
    EXPECT_EQ(e.Create(base, BookFields()), nullptr);
    EXPECT_LT(error4code(&e.c4), 0);
    d = e.Open(base);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 1);
    d4close(d);

    e.c4.safety = 0;
    error4set(&e.c4, 0);
    d = e.Create(base, {{"OTHER", 'C', 3}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), 0);
    EXPECT_EQ(d4numFields(d), 1);
    d4close(d);
}

TEST(XbaseCreate, RefusesBadDeclarations) {
    struct Case {
        const char* what;
        std::vector<FIELD4INFO> fields;
    };
    char ok[] = "ID", dup[] = "id", longName[] = "ELEVENCHARS", digit[] = "1ST", space[] = "A B";
    std::vector<Case> cases = {
        {"no field", {{}}},
        {"duplicate name", {{ok, 'C', 4, 0, 0}, {dup, 'C', 2, 0, 0}, {}}},
        {"name over ten characters", {{longName, 'C', 4, 0, 0}, {}}},
        {"name starting with a digit", {{digit, 'C', 4, 0, 0}, {}}},
        {"blank in name", {{space, 'C', 4, 0, 0}, {}}},
        {"unknown type", {{ok, 'X', 4, 0, 0}, {}}},
        {"zero width", {{ok, 'C', 0, 0, 0}, {}}},
        {"character field too wide", {{ok, 'C', 255, 0, 0}, {}}},
        {"date of wrong width", {{ok, 'D', 6, 0, 0}, {}}},
    };
    lxdtest::TempDir dir;
    Engine e;
    for (const Case& c : cases) {
        error4set(&e.c4, 0);
        std::string base = dir.str() + "/bad";
        EXPECT_EQ(d4create(&e.c4, base.c_str(), c.fields.data(), nullptr), nullptr) << c.what;
        EXPECT_EQ(error4code(&e.c4), XB_ERR_FIELD_DEF) << c.what;
        EXPECT_FALSE(std::filesystem::exists(base + ".dbf")) << c.what;
    }
}

TEST(XbaseOpen, FieldListAndLookup) {
    lxdtest::TempDir dir;
    Engine e;
    char anchor[] = "AnchorName", file[] = "filename", notes[] = "Notes";
    FIELD4INFO fields[] = {{anchor, 'C', 30, 0, 0}, {file, 'c', 12, 0, 0}, {notes, 'M', 4, 0, 0}, {}};
    DATA4* d = d4create(&e.c4, (dir.str() + "/anchors").c_str(), fields, nullptr);
    ASSERT_NE(d, nullptr);
    d4close(d);
    d = e.Open(dir.str() + "/anchors");
    ASSERT_NE(d, nullptr);

    const FIELD4INFO* info = d4fieldInfo(d);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info[0].name, "ANCHORNAME");
    EXPECT_EQ(info[1].type, 'C');
    EXPECT_EQ(info[1].len, 12);
    EXPECT_EQ(info[2].type, 'M');
    EXPECT_EQ(info[2].len, 10); // memo fields are always ten wide
    EXPECT_EQ(info[3].name, nullptr);

    EXPECT_EQ(d4fieldNumber(d, "anchorname"), 1);
    EXPECT_EQ(d4fieldNumber(d, "FileName"), 2);
    EXPECT_EQ(d4field(d, "NOTES"), d4fieldJ(d, 3));
    EXPECT_EQ(f4type(d4field(d, "notes")), 'M');

    e.c4.errFieldName = 0;
    error4set(&e.c4, 0);
    EXPECT_EQ(d4field(d, "MISSING"), nullptr);
    EXPECT_LE(d4fieldNumber(d, "MISSING"), 0);
    EXPECT_EQ(error4code(&e.c4), 0);
    e.c4.errFieldName = 1;
    EXPECT_EQ(d4field(d, "MISSING"), nullptr);
    EXPECT_EQ(error4code(&e.c4), XB_ERR_FIELD);
    d4close(d);
}

TEST(XbaseOpen, FailedOpenGivesNoHandleAndCode70) {
    lxdtest::TempDir dir;
    Engine e;
    EXPECT_EQ(e.Open(dir.str() + "/missing"), nullptr);
    EXPECT_EQ(error4code(&e.c4), XB_NO_OPEN);

    // With errOpen set, the same failure is an error.
    e.c4.errOpen = 1;
    EXPECT_EQ(e.Open(dir.str() + "/missing"), nullptr);
    EXPECT_EQ(error4code(&e.c4), XB_ERR_OPEN);
}

// Tests run as root, where file modes never refuse a write: the engine's open hook stands in
// for a file the process may only read.
TEST(XbaseOpen, FileThatCannotBeWrittenOpensReadOnly) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/ro";
    DATA4* d = e.Create(base, BookFields());
    AppendBook(d, 1, "one", "memo");
    d4close(d);
    xbase_internal::SetOpenFunctionForTests([](const char* path, int flags, unsigned mode) {
        if ((flags & O_ACCMODE) != O_RDONLY) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    });
    EXPECT_EQ(e.Open(base), nullptr);
    EXPECT_EQ(error4code(&e.c4), XB_NO_OPEN);
    e.c4.readOnly = 1;
    d = e.Open(base);
    xbase_internal::SetOpenFunctionForTests(nullptr);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(Value(d, "NOTES"), "memo");
    EXPECT_EQ(d4delete(d), XB_ERR_READONLY);
    d4close(d);
}

TEST(XbaseOpen, FindsFilesSpelledInOtherLetterCase) {
    lxdtest::TempDir dir;
    Engine e;
    DATA4* d = e.Create(dir.str() + "/BOOK.DBF", BookFields());
    ASSERT_NE(d, nullptr);
    AppendBook(d, 3, "upper", "memo in BOOK.FPT");
    d4close(d);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "BOOK.fpt"));
    std::filesystem::rename(dir.path() / "BOOK.fpt", dir.path() / "BOOK.FPT");

    d = e.Open(dir.str() + "/book");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d4alias(d), "book");
    ASSERT_EQ(d4top(d), 0);
    EXPECT_EQ(Value(d, "NOTES"), "memo in BOOK.FPT");
    d4close(d);
}

TEST(XbaseOpen, MissingMemoFileFailsTheOpen) {
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/t";
    d4close(e.Create(base, BookFields()));
    std::filesystem::remove(base + ".fpt");
    EXPECT_EQ(e.Open(base), nullptr);
    EXPECT_EQ(error4code(&e.c4), XB_NO_OPEN);
}

TEST(XbaseOpen, CodeInitUndoClosesOpenHandles) {
    lxdtest::TempDir dir;
    std::string base = dir.str() + "/t";
    {
        Engine e;
        DATA4* d = e.Create(base, BookFields());
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d4appendStart(d, 0), 0);
        Set(d, "NAME", "pending");
        ASSERT_EQ(d4append(d), 0);
        Set(d, "NAME", "changed, not written");
        // The context ends with the handle open: the changed buffer is written by the close.
    }
    Engine e;
    e.c4.accessMode = XB_DENY_RW; // would fail if the first handle were still open
    DATA4* d = e.Open(base);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(Value(d, "NAME").substr(0, 21), "changed, not written ");
    d4close(d);
}
