#pragma once
// A book of a real library ("X1", its tree and viewdata written through the table layer) and a
// search control started on an engine home of the test's own, with helpers that index articles
// and search the book's collection through the loaded engine module.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdBookCompiler.h"
#include "LxdQryControlVerity.h"
#include "article_fixture.h"
#include "lxft/vdk_api.h"

namespace searchtest {

namespace fs = std::filesystem;

class SearchBookTest : public arttest::ArticleBookTest {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path QryConfig() const { return Root() / "QryConfig"; }
    fs::path EngineHome() const { return QryConfig() / "Verity"; }
    fs::path CollectionFolder() const { return BookDir() / "query"; }
    // A control started on the test's engine home (English installed), reporting to `compiler`.
    std::unique_ptr<LxdQryControlVerity> Control(LxdBookCompiler* compiler = nullptr);
    // Sets the book's stored search language and opens the book again.
    void SetLanguage(int language);
    // Submits the articles with the action and services the collection until the engine is idle;
    // the last status (VDK_IDLE when all went well).
    VdkStatus Index(std::uint32_t collection, const std::vector<std::uint32_t>& ids, int action = VDK_INSERT);
    // A search of the query on the collection, in title order, in a context of its own (into
    // `context`, 0 when none opened); the search's handle, 0 when it failed. `status` gets the
    // status. The caller frees the search and closes the context.
    VdkHandle Search(std::uint32_t collection, const std::string& query, VdkHandle& context,
                     VdkStatus* status = nullptr);
    // The ids of the articles a query finds, in title order; `status` gets the search's status.
    std::vector<std::uint32_t> Find(std::uint32_t collection, const std::string& query, VdkStatus* status = nullptr);

    std::unique_ptr<LxdQryControlVerity> control_;
};

} // namespace searchtest
