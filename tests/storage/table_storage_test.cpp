// Storage rules as they land on disk: big-endian numbers fitted to the field, narrow blank-padded
// text, memo values with their 4-byte header, and what the getters give back.
#include <filesystem>

#include "table_fixture.h"

using namespace tabletest;

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// Record layout of the number and text fixture: deletion byte, then B1 C1, B2 C2, B4 C4, W6 C6,
// T10 C10, M memo (10), D8 C8.
const std::vector<FieldDecl> kFields = {{"B1", 'C', 1}, {"B2", 'C', 2}, {"B4", 'C', 4}, {"W6", 'C', 6},
                                        {"T10", 'C', 10}, {"M", 'M', 10}, {"D8", 'C', 8}};
constexpr std::size_t kOffset[] = {1, 2, 4, 8, 14, 24, 34};

class TableStorage : public ::testing::Test {
protected:
    void SetUp() override {
        table = CreateTable(folder.Path(L"rules"), kFields);
        Append(*table, [](LxdTable&) {});
    }
    std::string OnDisk(int field, std::size_t width) {
        EXPECT_EQ(0, table->WriteRec());
        return RawRecord(folder.Os("rules.dbf"), 1).substr(kOffset[field], width);
    }
    std::string MemoOnDisk() {
        EXPECT_EQ(0, table->WriteRec());
        return RawMemo(folder.Os("rules"), 1, "M");
    }

    TableFolder folder;
    std::unique_ptr<LxdTable> table;
};

TEST_F(TableStorage, NumbersAreBigEndianBytesFittedToTheFieldWidth) {
    struct Case {
        const char* what;
        std::function<short(LxdTable&)> set;
        int field;
        std::string disk;
        std::function<std::uint32_t(LxdTable&)> get;
        std::uint32_t value;
    };
    auto getUChar = [](const char* f) {
        return [f](LxdTable& t) { unsigned char v = 0; EXPECT_EQ(0, t.GetField(f, v)); return std::uint32_t(v); };
    };
    auto getUShort = [](const char* f) {
        return [f](LxdTable& t) { unsigned short v = 0; EXPECT_EQ(0, t.GetField(f, v)); return std::uint32_t(v); };
    };
    auto getULong = [](const char* f) {
        return [f](LxdTable& t) { std::uint32_t v = 0; EXPECT_EQ(0, t.GetField(f, v)); return v; };
    };
    auto getLong = [](const char* f) {
        return [f](LxdTable& t) { std::int32_t v = 0; EXPECT_EQ(0, t.GetField(f, v)); return std::uint32_t(v); };
    };
    const Case cases[] = {
        {"byte", [](LxdTable& t) { return t.SetField("B1", (unsigned char)0xC8); }, 0, Bytes({0xC8}),
         getUChar("B1"), 0xC8},
        {"ushort 258", [](LxdTable& t) { return t.SetField("B2", (unsigned short)258); }, 1, Bytes({1, 2}),
         getUShort("B2"), 258},
        {"long 258", [](LxdTable& t) { return t.SetField("B4", std::int32_t(258)); }, 2, Bytes({0, 0, 1, 2}),
         getLong("B4"), 258},
        {"negative long", [](LxdTable& t) { return t.SetField("B4", std::int32_t(-2)); }, 2,
         Bytes({0xFF, 0xFF, 0xFF, 0xFE}), getLong("B4"), std::uint32_t(-2)},
        {"ulong high bit", [](LxdTable& t) { return t.SetField("B4", std::uint32_t(0x80000001)); }, 2,
         Bytes({0x80, 0, 0, 1}), getULong("B4"), 0x80000001},
        // Narrower fields keep the low-order bytes, and wider reads stop at the field's end.
        {"ulong into C1", [](LxdTable& t) { return t.SetField("B1", std::uint32_t(0x1234)); }, 0, Bytes({0x34}),
         getULong("B1"), 0x34},
        {"ulong into C2", [](LxdTable& t) { return t.SetField("B2", std::uint32_t(0x01020304)); }, 1,
         Bytes({3, 4}), getLong("B2"), 0x0304},
        {"ushort read from C1", [](LxdTable& t) { return t.SetField("B1", (unsigned char)7); }, 0, Bytes({7}),
         getUShort("B1"), 7},
        // Wider fields pad the value with blanks.
        {"ushort into C6", [](LxdTable& t) { return t.SetField("W6", (unsigned short)258); }, 3,
         Bytes({1, 2, ' ', ' ', ' ', ' '}), getUShort("W6"), 258},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, c.set(*table));
        EXPECT_EQ(c.disk, OnDisk(c.field, c.disk.size()));
        EXPECT_EQ(c.value, c.get(*table));
    }
}

TEST_F(TableStorage, BlankBinaryFieldsReadAsSpaceBytes) {
    unsigned char b = 0;
    unsigned short w = 0;
    std::uint32_t l = 0;
    EXPECT_EQ(0, table->GetField("B1", b));
    EXPECT_EQ(0, table->GetField("B2", w));
    EXPECT_EQ(0, table->GetField("B4", l));
    EXPECT_EQ(32, b);
    EXPECT_EQ(8224, w);
    EXPECT_EQ(538976288u, l);
}

TEST_F(TableStorage, TextIsNarrowBlankPaddedAndReadBackWithoutTrailingBlanks) {
    struct Case {
        std::wstring written;
        std::string disk;
        std::wstring read;
    } const cases[] = {
        {L"abc", "abc       ", L"abc"},
        {L"  ab  ", "  ab      ", L"  ab"},
        {L"\u00e9t\u20ac", Bytes({0xE9, 't', 0x80}) + "       ", L"\u00e9t\u20ac"},
        {L"abcdefghijkl", "abcdefghij", L"abcdefghij"},
        {L"", "          ", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.disk));
        ASSERT_EQ(0, table->SetField("T10", c.written));
        EXPECT_EQ(c.disk, OnDisk(4, 10));
        std::wstring back = L"unchanged";
        EXPECT_EQ(0, table->GetField("T10", back));
        EXPECT_EQ(c.read, back);
    }
}

TEST_F(TableStorage, MemoContentsAreMemoValuesWithTheirHeader) {
    const std::wstring longText(1000, L'a');
    // Compressed: the header holds the expanded length and fewer bytes follow.
    ASSERT_EQ(0, table->SetField("M", longText));
    std::string disk = MemoOnDisk();
    ASSERT_GE(disk.size(), 4u);
    EXPECT_EQ(Bytes({0, 0, 0x03, 0xE8}), disk.substr(0, 4));
    EXPECT_LT(disk.size(), 1004u);
    EXPECT_EQ(1000u, table->GetFieldLength("M"));
    std::wstring text;
    EXPECT_EQ(0, table->GetField("M", text));
    EXPECT_EQ(longText, text);

    // Small values gain nothing from compression: header 0, then the bytes themselves.
    struct Case {
        const char* what;
        std::function<short(LxdTable&)> set;
        std::string data;
    } const cases[] = {
        {"byte", [](LxdTable& t) { return t.SetField("M", (unsigned char)200); }, Bytes({200})},
        {"ushort", [](LxdTable& t) { return t.SetField("M", (unsigned short)258); }, Bytes({1, 2})},
        {"long", [](LxdTable& t) { return t.SetField("M", std::int32_t(-2)); }, Bytes({0xFF, 0xFF, 0xFF, 0xFE})},
        {"bytes", [](LxdTable& t) { return t.SetField("M", "x\0y", 3); }, std::string("x\0y", 3)},
        {"date", [](LxdTable& t) { return t.SetField("M", "31.01.2024", "DD.MM.CCYY"); }, "20240131"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, c.set(*table));
        EXPECT_EQ(Bytes({0, 0, 0, 0}) + c.data, MemoOnDisk());
        EXPECT_EQ(c.data.size(), table->GetFieldLength("M"));
        char buffer[16] = {};
        ASSERT_EQ(c.data.size(), table->GetField("M", buffer, sizeof buffer));
        EXPECT_EQ(c.data, std::string(buffer, c.data.size()));
    }

    // The typed getters decode the value, the one-byte getter included.
    ASSERT_EQ(0, table->SetField("M", (unsigned char)200));
    unsigned char b = 0;
    EXPECT_EQ(0, table->GetField("M", b));
    EXPECT_EQ(200, b);
    ASSERT_EQ(0, table->SetField("M", std::uint32_t(0x01020304)));
    unsigned short w = 0;
    std::uint32_t l = 0;
    EXPECT_EQ(0, table->GetField("M", w));
    EXPECT_EQ(0, table->GetField("M", l));
    EXPECT_EQ(0x0102, w);
    EXPECT_EQ(0x01020304u, l);
}

TEST_F(TableStorage, EmptyMemoHoldsNothing) {
    EXPECT_EQ("", MemoOnDisk());
    EXPECT_EQ(0u, table->GetFieldLength("M"));
    std::wstring text = L"x";
    unsigned char b = 9;
    std::uint32_t l = 9;
    char buffer[4];
    EXPECT_EQ(0, table->GetField("M", text));
    EXPECT_EQ(0, table->GetField("M", b));
    EXPECT_EQ(0, table->GetField("M", l));
    EXPECT_EQ(L"", text);
    EXPECT_EQ(0, b);
    EXPECT_EQ(0u, l);
    EXPECT_EQ(0u, table->GetField("M", buffer, sizeof buffer));
}

TEST_F(TableStorage, BufferGetterCopiesAtMostTheFieldOrTheBuffer) {
    ASSERT_EQ(0, table->SetField("T10", std::wstring(L"abc")));
    char buffer[20];
    EXPECT_EQ(3u, table->GetField("T10", buffer, 3));
    EXPECT_EQ("abc", std::string(buffer, 3));
    EXPECT_EQ(10u, table->GetField("T10", buffer, 20));
    EXPECT_EQ("abc       ", std::string(buffer, 10));
    EXPECT_EQ(0u, table->GetField("T10", buffer, 0));
    EXPECT_EQ(10u, table->GetFieldLength("T10"));
}

TEST_F(TableStorage, UnknownFieldsAndClosedTablesFailAndLeaveValuesAlone) {
    auto probe = [](LxdTable& t, std::uint32_t bufferResult) {
        unsigned char b = 1;
        unsigned short w = 2;
        std::int32_t l = 3;
        std::uint32_t u = 4;
        std::wstring s = L"5";
        char buffer[8];
        EXPECT_EQ(-1, t.GetField("NOPE", b));
        EXPECT_EQ(-1, t.GetField("NOPE", w));
        EXPECT_EQ(-1, t.GetField("NOPE", l));
        EXPECT_EQ(-1, t.GetField("NOPE", u));
        EXPECT_EQ(-1, t.GetField("NOPE", s));
        EXPECT_EQ(bufferResult, t.GetField("NOPE", buffer, sizeof buffer));
        EXPECT_EQ(1, b);
        EXPECT_EQ(2, w);
        EXPECT_EQ(3, l);
        EXPECT_EQ(4u, u);
        EXPECT_EQ(L"5", s);
        EXPECT_EQ(0u, t.GetFieldLength("NOPE"));
        EXPECT_EQ(-1, t.SetField("NOPE", std::wstring(L"x")));
        EXPECT_EQ(-1, t.SetField("NOPE", std::uint32_t(1)));
        EXPECT_FALSE(t.IsFieldInTable("NOPE"));
    };
    probe(*table, 0xFFFFFFFF);
    ASSERT_EQ(0, table->CloseFile());
    probe(*table, 0);
    EXPECT_EQ(0, table->NumRecs());
    EXPECT_EQ(0, table->CurrentRecNum());
    EXPECT_EQ(-1, table->StartAppend());
}

TEST_F(TableStorage, FieldQuestionsAndPadding) {
    EXPECT_TRUE(table->IsFieldInTable("T10"));
    EXPECT_TRUE(table->IsFieldInTable("t10"));
    struct Case {
        std::wstring value;
        bool result;
        std::wstring after;
    } const cases[] = {
        {L"abc", true, L"abc       "},
        {L"abcdefghij", true, L"abcdefghij"},
        {L"abcdefghijk", false, L"abcdefghijk"},
    };
    for (const Case& c : cases) {
        std::wstring value = c.value;
        EXPECT_EQ(c.result, table->PadField("T10", value));
        EXPECT_EQ(c.after, value);
    }
}

TEST_F(TableStorage, DatesWithAndWithoutAPicture) {
    ASSERT_EQ(0, table->SetField("D8", "01/31/2024", "MM/DD/CCYY"));
    EXPECT_EQ("20240131", OnDisk(6, 8));
    ASSERT_EQ(0, table->SetField("D8", "19991231", nullptr));
    EXPECT_EQ("19991231", OnDisk(6, 8));
    EXPECT_EQ(-1, table->SetField("D8", "99/99/2024", "MM/DD/CCYY"));
    EXPECT_EQ("19991231", OnDisk(6, 8));
}

TEST_F(TableStorage, FieldContentToAndFromFiles) {
    const std::string binary("\x00\x01\xFFzz\x00", 6);
    {
        std::ofstream out(folder.Os("in.bin"), std::ios::binary);
        out << binary;
    }
    ASSERT_EQ(0, table->SetFieldFromFile("M", folder.Path(L"in.bin")));
    EXPECT_EQ(Bytes({0, 0, 0, 0}) + binary, MemoOnDisk());
    ASSERT_EQ(0, table->GetFieldToFile("M", folder.Path(L"out.bin")));
    EXPECT_EQ(binary, ReadFile(folder.Os("out.bin")));

    // A missing source changes nothing; a missing field leaves the target alone.
    EXPECT_EQ(-1, table->SetFieldFromFile("M", folder.Path(L"missing.bin")));
    EXPECT_EQ(6u, table->GetFieldLength("M"));
    EXPECT_EQ(-1, table->GetFieldToFile("NOPE", folder.Path(L"out.bin")));
    EXPECT_EQ(binary, ReadFile(folder.Os("out.bin")));

    // An empty memo writes an empty file.
    ASSERT_EQ(0, table->SetField("M", "", std::uint32_t(0)));
    std::ofstream stream(folder.Os("empty.bin"), std::ios::binary);
    ASSERT_EQ(0, table->GetFieldToFile("M", stream));
    EXPECT_FALSE(stream.is_open());
    EXPECT_EQ("", ReadFile(folder.Os("empty.bin")));
}

TEST_F(TableStorage, FilesCarryTheCodePageMarkAndSmallMemoBlocks) {
    const std::string dbf = ReadFile(folder.Os("rules.dbf"));
    const std::string fpt = ReadFile(folder.Os("rules.fpt"));
    ASSERT_GT(dbf.size(), 29u);
    ASSERT_GT(fpt.size(), 7u);
    EXPECT_EQ(0x03, static_cast<unsigned char>(dbf[29]));
    EXPECT_EQ(Bytes({0, 33}), fpt.substr(6, 2));
}

} // namespace
