// The full-text handler searching a real book's collection through the loaded engine: query
// packets run as one search, the results as the book's articles in the engine's order with their
// scores, the bisection by title, and the handler's engine resources.
#include <gtest/gtest.h>

#include <dirent.h>

#include <functional>
#include <utility>

#include "LxdDOID.h"
#include "LxdQryPacket.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdUserPreferences.h"
#include "fulltext_fixture.h"
#include "search/LxdFullTextStubs.h"

namespace {

using namespace searchtest;

// Alpha and Epsilon have both words in one sentence, Delta in two; Beta and Gamma one word each.
const std::vector<Article> kAnimals = {
    {2, L"Alpha", "<p>The cats chase the dogs. Then they rest."},
    {3, L"Beta", "<p>Only cats here"},
    {4, L"Gamma", "<p>Only dogs here"},
    {5, L"Delta", "<p>The dogs sleep. Later the cats come."},
    {6, L"Epsilon", "<p>cats and dogs and cats and dogs and cats"},
};

DWORD IdOf(LxdDO* object) {
    LxdDOID* id = object ? object->GetID(nullptr, false) : nullptr;
    return id ? id->GetID() : 0;
}

// The open descriptors of the process.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

class FullTextHandler : public FullTextBookTest {
protected:
    void SetUp() override {
        FullTextBookTest::SetUp();
        WriteArticles(kAnimals);
        IndexBook();
    }
    struct Result {
        DWORD id;
        BYTE score;
    };
    // Every result of the handler's search, first to last.
    static std::vector<Result> Results(LxdQryHandlerVerity& handler) {
        std::vector<Result> results;
        BYTE score = 0;
        for (std::unique_ptr<LxdDO> object(handler.GetFirstResult(score)); object;
             object.reset(handler.GetNextResult(score)))
            results.push_back({IdOf(object.get()), score});
        return results;
    }
    static std::vector<DWORD> IdsOf(const std::vector<Result>& results) {
        std::vector<DWORD> ids;
        for (const Result& r : results) ids.push_back(r.id);
        return ids;
    }
    // The engine's own scores for the handler's last query text, by document, in its ranked order.
    std::vector<std::uint8_t> EngineScores(const char* query) {
        namespace vdk = lxd::search;
        std::vector<std::uint8_t> scores;
        std::uint32_t collection = Collection();
        VdkContextInfo info{};
        if (vdk::VdkOpenContext(collection, &info) != VDK_OK) return scores;
        VdkSearchOptions options{};
        options.query = query;
        options.mode = VDK_QUERY_LANGUAGE;
        options.maxHits = -1;
        options.sort = "Score desc TITLE asc";
        options.collectionCount = 1;
        options.collections = &collection;
        VdkHandle search = 0;
        if (vdk::VdkSearch(info.context, &options, &search) == VDK_OK) {
            std::uint32_t docId = 0;
            std::uint8_t score = 0;
            for (std::uint32_t n = 0; vdk::VdkGetResult(search, n, &docId, &score) == VDK_OK; ++n)
                scores.push_back(score);
            vdk::VdkFreeSearch(search);
        }
        vdk::VdkCloseContext(info.context);
        return scores;
    }
};

// Each handler's engine context goes with it; the collection stays open, the control's.
TEST_F(FullTextHandler, HandlersInARowLeaveNoDescriptorsBehind) {
    using Use = std::function<bool(LxdQryHandlerVerity&)>;
    const std::pair<const char*, Use> uses[] = {
        {"an id-list update", [](LxdQryHandlerVerity& h) {
             LxdIdList ids = Ids({3});
             return h.IndexIDList(ids, 3, false);
         }},
    };
    for (const auto& [what, use] : uses) {
        SCOPED_TRACE(what);
        control_->CloseCollection(&Book());
        const std::size_t before = OpenDescriptors();
        for (int round = 0; round < 300; ++round) {
            auto handler = Handler();
            ASSERT_TRUE(use(*handler)) << round;
        }
        EXPECT_EQ((std::vector<std::uint32_t>{2, 3, 5, 6}), FindWord("cats")) << "the collection is still open";
        control_->CloseCollection(&Book());
        EXPECT_EQ(before, OpenDescriptors());
    }
}

} // namespace
