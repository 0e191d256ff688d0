// Query tables made as the compilers make them serve an opened book's query suppliers: the
// template's list of query types, and the values its book tables count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LxdListDS.h"
#include "LxdQryTable.h"
#include "LxdQryTypeDO.h"
#include "book_fixture.h"

using namespace libtest;

namespace {

// One test follows query tables from their making to their use by an open book. It fills a
// template's list of query types from a text file and a value table in the book's folder, then
// asks the book for the list, takes a query type from it and uses that to get the supplier of its
// values. The tables have to be finished before the book is asked.
constexpr eDSType kTemplateQueries{4};

// A null object becomes a text of its own, so a failed lookup shows up as a wrong name instead of
// a crash.
std::wstring NameOf(LxdDO* object) { return object ? object->GetName(0) : L"(none)"; }

class QueryTablesInABook : public OneBookTest {
protected:
    std::wstring Input(const std::string& text) {
        const fs::path path = Root() / "input.txt";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is used. Each call overwrites the same file.
        std::ofstream(path, std::ios::binary) << text;
        return path.wstring();
    }
};

TEST_F(QueryTablesInABook, TheBookListsTheTemplatesQueryTypesAndTheValuesItCounted) {
    const fs::path templateDir = DataFolder() / "Template" / "Classic" / "English";
    fs::create_directories(templateDir);
    {
        LxdQryTypeTable types;
        types.Init((templateDir / "query").wstring(), templateDir.wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(types.CreateTemplateTable());
        ASSERT_TRUE(types.FillTemplateTable(Input("Subjects|SUBJECT|2\nKeywords|KEYWORD|1\n")));

        LxdQryStringTable values;
        values.Init((BookFolder(L"B1") / "KEYWORD").wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(values.CreateTable());
        ASSERT_TRUE(values.StartUpdateQryData(L"KEYWORD"));
        // Four values go in, but "apple" and "Apple!" count as one, and deleting "mango" removes
        // "Mango" despite its capital. That leaves apple and Zebra, the two results expected
        // below.
        for (const wchar_t* value : {L"Zebra", L"apple", L"Apple!", L"Mango"}) ASSERT_TRUE(values.AddQryData(value));
        ASSERT_TRUE(values.DeleteQryData(L"mango"));
        ASSERT_TRUE(values.FinishUpdateQryData());
        ASSERT_TRUE(values.ReBuildIndexFile(false));
    }

    auto* queries = dynamic_cast<LxdListDS*>(book_->GetDS(kTemplateQueries, nullptr));
    ASSERT_NE(nullptr, queries);
    // In the order of the query names.
    auto* keyword = dynamic_cast<LxdQryTypeDO*>(queries->GetStart());
    ASSERT_NE(nullptr, keyword);
    EXPECT_EQ(L"KEYWORD", keyword->GetQueryName());
    EXPECT_EQ(LXD_QRY_IMP_STRING, keyword->GetQueryImpType());

    auto* values = dynamic_cast<LxdListDS*>(book_->GetDS(*keyword, nullptr));
    ASSERT_NE(nullptr, values);
    DWORD first = 0, second = 0;
    EXPECT_EQ(2u, values->GetNumOfResults(first, second));
    std::unique_ptr<LxdDO> start(values->GetStart());
    EXPECT_EQ(L"apple", NameOf(start.get()));
    std::unique_ptr<LxdDO> next(start ? values->GetNext(*start) : nullptr);
    EXPECT_EQ(L"Zebra", NameOf(next.get()));
    // The start of a word in another case is enough to find the value.
    std::unique_ptr<LxdDO> found(values->GetByString(L"zeb", 0, 0, false));
    EXPECT_EQ(L"Zebra", NameOf(found.get()));

    EXPECT_TRUE(book_->ReleaseDS(values));
    // The test owns the object that GetStart handed out and deletes it once the values it led to
    // are released.
    delete keyword;
    EXPECT_TRUE(book_->ReleaseDS(queries));
}

} // namespace
