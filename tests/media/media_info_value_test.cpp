// The packed note count and plain-text position of an article: the ten-character layout, the
// note cap, and the bytes that reach a tree table's memo field and come back.
#include "media/MediaInfoValue.h"

#include "LxdFactory.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The byte each character of a packed text stands for.
std::vector<int> Bytes(const std::wstring& text) {
    // The result holds one number per character of the text, so a packed value of ten characters
    // gives ten numbers. GetBytes is asked for a single byte at position i, and b is reset to 0 on
    // each pass so that no value carries over from the character before.
    std::vector<int> bytes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        BYTE b = 0;
        MediaInfoValue::GetBytes(text, &b, 1, i);
        bytes[i] = b;
    }
    return bytes;
}

// Builds the text from nothing through PutBytes, which has to lengthen the string itself. The
// numbers are narrowed to BYTE, so they must lie in 0 to 255.
std::wstring Packed(std::initializer_list<int> bytes) {
    std::wstring text;
    std::vector<BYTE> raw(bytes.begin(), bytes.end());
    MediaInfoValue::PutBytes(text, raw.data(), raw.size(), 0);
    return text;
}

// The layout read here is two bytes of count, four of offset and four of length, low byte first.
// {3, 1} is 3 + 1 * 256 = 259, which shows that parsing does not cut the count down to 256. In {7,
// 0, 0x45, 0x23} the two upper offset bytes are absent and count as 0, giving 0x2345.
TEST(MediaInfoValue, ParsesMissingBytesAsZero) {
    struct Case {
        std::wstring text;
        int count;
        DWORD offset, length;
    } cases[] = {
        {L"", 0, 0, 0},
        {Packed({3, 1}), 259, 0, 0},
        {Packed({7, 0, 0x45, 0x23}), 7, 0x2345, 0},
        {Packed({1, 0, 1, 2, 3, 4, 5, 6, 7, 8}), 1, 0x04030201, 0x08070605},
        {Packed({0, 1, 0, 0, 0, 0x80, 0, 0, 0, 0x9F, 0x55}), 256, 0x80000000, 0x9F000000},
    };
    for (Case& c : cases) {
        MediaInfoValue value(c.text);
        EXPECT_EQ(value.m_numberOfAnnotations, c.count) << c.count;
        // Starts at -1 so that an expected length of 0 has to be written by the call.
        std::int32_t length = -1;
        EXPECT_EQ(value.GetPlainTextPosition(&length), c.offset) << c.count;
        // The length comes back as a signed 32-bit number, so 0x9F000000 would be negative. The
        // cast compares the bits.
        EXPECT_EQ(static_cast<DWORD>(length), c.length) << c.count;
        // Parsing leaves the text as it was given: a short one is not padded to ten characters and
        // an eleventh is not dropped.
        EXPECT_EQ(value.m_text, c.text);
    }
}

TEST(MediaInfoValue, PacksTenLittleEndianBytes) {
    std::wstring empty;
    MediaInfoValue value(empty);
    ASSERT_TRUE(value.IncrementNumberOfAnnotations());
    EXPECT_EQ(Bytes(value.m_text), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Checked against a literal as well, because Bytes reads through the class's own GetBytes.
    // Nulls are ordinary characters of the text, so its length has to come from the string and not
    // from a terminator.
    EXPECT_EQ(value.m_text, std::wstring(L"\x01") + std::wstring(9, L'\0'));
    // 0x00012345 is stored as 45 23 01 00 and 300, which is 0x012C, as 2C 01 00 00. The count in
    // the first two bytes stays 1.
    ASSERT_TRUE(value.SetPlainTextPosition(0x00012345, 300));
    EXPECT_EQ(Bytes(value.m_text), (std::vector<int>{1, 0, 0x45, 0x23, 0x01, 0, 0x2C, 0x01, 0, 0}));
}

TEST(MediaInfoValue, TheCountStopsAt256AndAt0) {
    // 0xFF, 0 is a count of 255, so one increment has to carry into the second byte and give 0, 1.
    // The offset 9 and the length 4 must survive the rewrite.
    std::wstring text = Packed({0xFF, 0, 9, 0, 0, 0, 4, 0, 0, 0});
    MediaInfoValue value(text);
    ASSERT_TRUE(value.IncrementNumberOfAnnotations());
    const std::wstring at256 = value.m_text;
    EXPECT_EQ(Bytes(at256), (std::vector<int>{0, 1, 9, 0, 0, 0, 4, 0, 0, 0}));
    // The refused increment matters for the next step. A position can still be stored at a count
    // of exactly 256, as the tree test below does, but after this refusal SetPlainTextPosition
    // fails too, and the text keeps its last good value.
    EXPECT_FALSE(value.IncrementNumberOfAnnotations());
    EXPECT_EQ(value.m_text, at256);
    // The position cannot be stored either while the count is past the cap.
    EXPECT_FALSE(value.SetPlainTextPosition(1, 1));
    EXPECT_EQ(value.m_text, at256);

    std::wstring none;
    MediaInfoValue zero(none);
    // Going below zero is not an error: the call succeeds, the count stays 0, and the empty text
    // becomes the full ten zero bytes.
    EXPECT_TRUE(zero.DecrementNumberOfAnnotations());
    EXPECT_EQ(zero.m_numberOfAnnotations, 0);
    EXPECT_EQ(Bytes(zero.m_text), std::vector<int>(10, 0));
}

// Every byte value, 0x80-0x9F included, comes back from the text unchanged.
TEST(MediaInfoValue, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        // The multiplication puts b into all four offset bytes, and the length gets the
        // complement. For b = 0x80 that is 0x80808080 and 0x7F7F7F7F, so both fields pass through
        // the full range of byte values.
        const DWORD offset = 0x01010101u * static_cast<DWORD>(b);
        std::wstring empty;
        MediaInfoValue value(empty);
        ASSERT_TRUE(value.SetPlainTextPosition(offset, ~offset));
        MediaInfoValue again(value.m_text);
        std::int32_t length = 0;
        EXPECT_EQ(again.GetPlainTextPosition(&length), offset) << b;
        EXPECT_EQ(static_cast<DWORD>(length), ~offset) << b;
    }
}

// A tree table with the book compiler's layout, USERNOTE being a memo field.
std::unique_ptr<LxdTable> CreateTree(const std::wstring& path) {
    // The factory's pointer is owned by the unique_ptr from here on. The fields are declared
    // before the tag, whose expression names the ID field, and InitFile comes last. Its second
    // argument is true to create the file; the test passes false when it opens the same file
    // again.
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    struct F {
        const char* name;
        char type;
        std::uint32_t width;
    } const fields[] = {{lxd::fld::ID, 'C', 4},       {lxd::fld::PARENTID, 'C', 4}, {lxd::fld::CHILDNUM, 'C', 4},
                        {lxd::fld::NUMCHILD, 'C', 4}, {lxd::fld::DOTYPE, 'C', 1},   {lxd::fld::NAME, 'C', 80},
                        {lxd::fld::NAMESORT, 'C', 80}, {lxd::fld::MEDIATYP, 'C', 1}, {lxd::fld::MEDIADBID, 'C', 4},
                        {lxd::fld::USERNOTE, 'M', 10}};
    for (const F& f : fields) EXPECT_EQ(table->AddField(f.name, f.type, f.width, 0), 0) << f.name;
    EXPECT_EQ(table->AddIndex(lxd::tag::ID, "ID", ".NOT. DELETED()", false, false, false), 0);
    EXPECT_EQ(table->InitFile(path, true, false, false, true), 0);
    return table;
}

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk, where text mode on Windows would translate
    // line ends.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MediaInfoValueInTree, StoredTextKeepsEveryByte) {
    lxdtest::TempDir dir;
    const std::wstring path = (dir.path() / "tree").wstring();
    {
        auto tree = CreateTree(path);
        // Record 2 gets the packed value later, while record 1 keeps its blank note for the check
        // at the end.
        for (DWORD id : {1u, 2u}) {
            ASSERT_EQ(tree->StartAppend(), 0);
            tree->Blank();
            tree->SetField(lxd::fld::ID, id);
            tree->SetField(lxd::fld::PARENTID, id - 1);
            tree->SetField(lxd::fld::NAME, std::wstring(L"Article"));
            ASSERT_EQ(tree->Append(), 0);
        }
        tree->FlushFile();
    }
    // Offset and length bytes in 0x80-0x9F, among them two of the bytes the code page leaves
    // undefined (0x81, 0x90), and a count whose high byte is set.
    const DWORD offset = 0x8A858280, length = 0x00FF9F90;
    {
        std::unique_ptr<LxdTable> tree(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        ASSERT_EQ(tree->InitFile(path, false, false, false, true), 0);
        ASSERT_EQ(tree->Find(std::uint32_t(2), lxd::tag::ID, true), 0);
        std::wstring stored;
        tree->GetField(lxd::fld::USERNOTE, stored);
        MediaInfoValue value(stored);
        // Exactly 256 increments bring the count to the cap without one being refused, so the
        // position can still be stored afterwards.
        for (int i = 0; i < 256; ++i) ASSERT_TRUE(value.IncrementNumberOfAnnotations());
        ASSERT_TRUE(value.SetPlainTextPosition(offset, length));
        ASSERT_EQ(tree->SetField(lxd::fld::USERNOTE, value.m_text), 0);
        ASSERT_EQ(tree->WriteRec(), 0);
        ASSERT_EQ(tree->FlushFile(), 0);
        tree->CloseFile();
    }
    // A new table object reads the value back after the writer has flushed and closed, so the
    // result comes from the file.
    std::unique_ptr<LxdTable> tree(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(tree->InitFile(path, false, false, false, true), 0);
    ASSERT_EQ(tree->Find(std::uint32_t(2), lxd::tag::ID, true), 0);
    std::wstring stored;
    ASSERT_EQ(tree->GetField(lxd::fld::USERNOTE, stored), 0);
    MediaInfoValue value(stored);
    EXPECT_EQ(value.m_numberOfAnnotations, 256);
    std::int32_t readLength = 0;
    EXPECT_EQ(value.GetPlainTextPosition(&readLength), offset);
    EXPECT_EQ(static_cast<DWORD>(readLength), length);

    // The length 10 is needed because the literal begins with a null: without it the string would
    // be empty, and find would succeed on whatever the file holds. The bytes are 256 as 00 01, the
    // offset as 80 82 85 8A and the length as 90 9F FF 00.
    const std::string expected("\x00\x01\x80\x82\x85\x8A\x90\x9F\xFF\x00", 10);
    const std::string memo = ReadAll(dir.path() / "tree.fpt");
    EXPECT_NE(memo.find(expected), std::string::npos);
    // The record whose note was left blank must parse as a count of 0.
    ASSERT_EQ(tree->Find(std::uint32_t(1), lxd::tag::ID, true), 0);
    ASSERT_EQ(tree->GetField(lxd::fld::USERNOTE, stored), 0);
    EXPECT_EQ(MediaInfoValue(stored).m_numberOfAnnotations, 0);
}

} // namespace
