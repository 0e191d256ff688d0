// The text dumps of the note and packet tables: the title lines and one record line of each,
// byte for byte.
#include <functional>
#include <memory>

#include "LxdAnnotationPacketInfoTable.h"
#include "LxdAnnotationPacketTable.h"
#include "LxdAnnotationsOfPacketTable.h"
#include "LxdAnnotationsTable.h"
#include "book_fixture.h"
#include "lxu/date.h"
#include "storage/LxdFieldNames.h"

using namespace libtest;

namespace {

// One field of a record. The flags choose the SetField overload: a 32-bit number, a byte, or text
// when neither is set.
struct Value {
    const char* field;
    std::wstring text; // used when number is not set
    DWORD number = 0;
    bool isNumber = false;
    bool isByte = false;
};

Value T(const char* field, std::wstring text) { return {field, std::move(text)}; }
Value N(const char* field, DWORD number) { return {field, L"", number, true}; }
// Leaves isNumber false and sets isByte, so that the value goes through the byte overload.
Value B(const char* field, DWORD number) { return {field, L"", number, false, true}; }

std::string Today() {
    std::wstring text;
    LxuDate(true).GetDate(text, false);
    // Copies character by character, which is enough as the date consists of digits and hyphens.
    return std::string(text.begin(), text.end());
}

class TableDumps : public LibraryTest {};

TEST_F(TableDumps, EachTableWritesItsTitlesAndOneLinePerRecord) {
    namespace f = lxd::fld;
    // The layouts differ in small ways that the dumps have to keep. Numbers get a leading space,
    // as in " 7", while the byte of the paragraph does not. Two title lines end with "Reserved"
    // and three line breaks, the other two with a tab and two. The packets dump starts with the
    // own packet, written when the table is created: id 1, no name and today's dates.
    struct Case {
        const char* file;
        // A function and not an object, because the case needs two tables of the class: one to
        // create the file and a fresh one to dump it.
        std::function<std::unique_ptr<LxdLQTable>()> make;
        std::vector<Value> record;
        std::string expected; // the whole dump after the table's creation records
    } const cases[] = {
        {"annotation", [] { return std::make_unique<LxdAnnotationsTable>(); },
         {N(f::ID, 7), T(f::NAME, L"Tip"), T(f::NAMESORT, L"tip"), N(f::PACKETID, 1), N(f::MOID, 300),
          T(f::CREATDATE, L"1990-05-03"), T(f::MODDATE, L"2001-12-31"), T(f::CONTENT, L"a b"),
          B(f::PARAGRPHNO, 2), T(f::RESERVED, L"r")},
         "ID\tName\tSortedName\tPkID\tMOID\tCre Date\tMod Date\tContent\tPar\tReserved\n\n\n"
         " 7\tTip\ttip\t 1\t 300\t1990-05-03\t2001-12-31\ta b\t2\tr\n"},
        {"anpackets", [] { return std::make_unique<LxdAnnotationPacketTable>(); },
         {N(f::ID, 5), T(f::NAME, L"Trip"), T(f::NAMESORT, L"trip"), T(f::CREATDATE, L"1990-05-03"),
          T(f::MODDATE, L"2001-12-31"), T(f::DESCRIPT, L"About"), T(f::AUTHOR, L"Ann"), T(f::RESERVED, L"")},
         "ID\tName\tSortedName\tCre Date\tMod Date\tDescr\tAuthor\tReserved\n\n\n"
         " 1\t\t\t" + Today() + "\t" + Today() + "\t\t\t\n"
         " 5\tTrip\ttrip\t1990-05-03\t2001-12-31\tAbout\tAnn\t\n"},
        {"anofpackt", [] { return std::make_unique<LxdAnnotationsOfPacketTable>(); },
         {N(f::ID, 70000), T(f::NAME, L"Tip"), N(f::MOID, 3), T(f::CREATDATE, L"1990-05-03"),
          T(f::MODDATE, L"2001-12-31"), T(f::CONTENT, L"text"), B(f::PARAGRPHNO, 0)},
         "ID\tName\tMOID\tCre Date\tMod Date\tContent\tPar\t\n\n"
         " 70000\tTip\t 3\t1990-05-03\t2001-12-31\ttext\t0\n"},
        {"anpcktinfo", [] { return std::make_unique<LxdAnnotationPacketInfoTable>(); },
         {T(f::NAME, L"Trip"), T(f::ISBN, L"978-3"), T(f::BOOKNAME, L"Atlas"), T(f::CREATDATE, L"1990-05-03"),
          T(f::DESCRIPT, L"About"), T(f::AUTHOR, L"Ann Author")},
         "Name\tISBN\tBookName\tCre Date\tDescr\tAuthor\t\n\n"
         "Trip\t978-3\tAtlas\t1990-05-03\tAbout\tAnn Author\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path path = Root() / c.file;
        {
            auto creator = c.make();
            creator->Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
            // The result is not checked, since false is expected for the packets table here;
            // whether the file exists is checked by opening it below.
            creator->CreateTable(); // the packets table without a library reports false
        }
        {
            auto table = OpenTable(path);
            ASSERT_NE(nullptr, table);
            ASSERT_EQ(0, table->StartAppend());
            table->Blank();
            // Fields not listed stay blank from Blank above and show up as empty columns, such as
            // the last one of the packets table.
            for (const Value& v : c.record) {
                if (v.isNumber)
                    table->SetField(v.field, static_cast<std::uint32_t>(v.number));
                else if (v.isByte)
                    table->SetField(v.field, static_cast<unsigned char>(v.number));
                else
                    table->SetField(v.field, v.text);
            }
            ASSERT_EQ(0, table->Append());
        }
        // Made after the writing handle has closed at the end of the block, so the dump reads the
        // finished file.
        auto dumper = c.make();
        dumper->Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
        const fs::path dump = Root() / (std::string(c.file) + ".txt");
        ASSERT_TRUE(dumper->DumpTable(dump.wstring(), false));
        // Compares the whole file, so a missing tab, an extra line break or a stray record fails
        // the case.
        EXPECT_EQ(c.expected, ReadAll(dump));
    }
}

} // namespace
