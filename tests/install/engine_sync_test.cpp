// A complete start-up on a newer search engine prepares every installed book through the
// installation's own adder: each book's template gains its highlight query type once, and the
// engine's version is recorded so that the next start-up leaves the books alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LxdLibrary.h"
#include "LxdTemplateCompiler.h"
#include "LxdUserPreferences.h"
#include "book_fixture.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fs = std::filesystem;

class EngineSync : public libtest::BookTest {
protected:
    fs::path QueryTypes() const { return DataFolder() / "Template" / "Classic" / "English" / "query"; }
    // The QRYNAME of every row of the template's query-type table, in record order.
    std::vector<std::wstring> QueryNames() {
        std::vector<std::wstring> names;
        auto table = libtest::OpenTable(QueryTypes());
        if (!table) return {L"<no table>"};
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
            std::wstring name;
            table->GetField(lxd::fld::QRYNAME, name);
            names.push_back(name);
        }
        return names;
    }
    std::wstring StartComplete() {
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        bool started = false;
        const fs::path dvd = DvdFolder();
        library_ = Start(LXD_INIT_COMPLETE, &started, &dvd);
        EXPECT_TRUE(started);
        std::wstring recorded = library_->GetUserPrefs()->GetLastDataEngineSync();
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        return recorded;
    }
};

TEST_F(EngineSync, ANewerEngineGivesEachTemplateItsHighlightTypeOnce) {
    AddBook({1, L"B1", L"111", L"Classic"});
    const fs::path source = Root() / "tsrc";
    libtest::WriteFile(source / "query.txt", "Words|KEYWORD|1\nText|TEXT|6\n");
    fs::create_directories(QueryTypes().parent_path());
    {
        LxdTemplateCompiler templates;
        templates.Init(source.wstring(), QueryTypes().parent_path().wstring(), LXD_DB_CODEBASE);
        ASSERT_TRUE(templates.BuildQueryListTable());
    }
    SetSettings("[Product]\nEngineVersion=5.1\n");
    EXPECT_EQ(L"5.1", StartComplete());
    EXPECT_EQ((std::vector<std::wstring>{L"KEYWORD", L"TEXT", L"HIGH"}), QueryNames());

    SetSettings("[Product]\nEngineVersion=5.2\n");
    EXPECT_EQ(L"5.2", StartComplete());
    EXPECT_EQ((std::vector<std::wstring>{L"KEYWORD", L"TEXT", L"HIGH"}), QueryNames());
}

} // namespace
