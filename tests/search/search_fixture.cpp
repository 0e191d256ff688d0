/*
 * Lets search tests index and query a book's collection by plain article ids, through the engine's
 * own calls. Index turns ids into document keys and submits them; Find runs Search and maps the
 * keys of the hits back to ids. Index and Search each open a context, and Search leaves its own
 * open because Find still reads document details through it.
 */
#include "search_fixture.h"

#include "LxdBookAttribs.h"
#include "search/LxdFullTextStubs.h"
#include "search/LxdSearchLanguages.h"

namespace searchtest {

namespace vdk = lxd::search;

void SearchBookTest::SetUp() {
    ArticleBookTest::SetUp();
    lxd::search::ResetSearchLanguages();
    fs::create_directories(EngineHome() / "english");
}

void SearchBookTest::TearDown() {
    // The control is destroyed before the base fixture is taken down.
    control_.reset();
    lxd::search::ResetSearchLanguages();
    ArticleBookTest::TearDown();
}

std::unique_ptr<LxdQryControlVerity> SearchBookTest::Control(LxdBookCompiler* compiler) {
    auto control = std::make_unique<LxdQryControlVerity>();
    EXPECT_TRUE(control->Init(QryConfig().wstring(), (Root() / "lqqry").wstring(), compiler));
    return control;
}

void SearchBookTest::SetLanguage(int language) {
    // The book is closed while its attribute is written, so the reopened one starts from the new
    // language.
    book_.reset();
    SetAttr(BookDir(), GetConstStrSearchLanguage(), std::to_wstring(language));
    book_ = Open(1);
}

VdkStatus SearchBookTest::Index(std::uint32_t collection, const std::vector<std::uint32_t>& ids, int action) {
    std::vector<std::unique_ptr<char[]>> keys;
    std::vector<const char*> texts;
    for (std::uint32_t id : ids) {
        // keys owns the buffers and texts borrows them; when keys grows, the owners move but the
        // arrays stay put, so the pointers hold.
        keys.emplace_back(LxdQryControlVerity::MakeDocumentKey(&Book(), id));
        texts.push_back(keys.back().get());
    }
    VdkSubmission submission{action, static_cast<std::uint32_t>(texts.size()), texts.data()};
    VdkStatus status = vdk::VdkSubmitDocuments(collection, &submission);
    if (status != VDK_OK) return status;
    VdkContextInfo info{};
    if ((status = vdk::VdkOpenContext(collection, &info)) != VDK_OK) return status;
    // Any status but VDK_OK ends the loop. The cap keeps a busy engine from hanging the test, and
    // reaching it returns VDK_OK, not VDK_IDLE.
    for (int round = 0; round < 10000 && (status = vdk::VdkServiceSession(info.context)) == VDK_OK; ++round) {
    }
    vdk::VdkCloseContext(info.context);
    return status;
}

VdkHandle SearchBookTest::Search(std::uint32_t collection, const std::string& query, VdkHandle& context,
                                 VdkStatus* status) {
    VdkContextInfo info{};
    VdkStatus result = vdk::VdkOpenContext(collection, &info);
    // Set before the search runs, so a failed query still hands back a context to close.
    context = result == VDK_OK ? info.context : 0;
    VdkHandle search = 0;
    if (result == VDK_OK) {
        VdkSearchOptions options{};
        options.query = query.c_str();
        options.mode = VDK_QUERY_LANGUAGE;
        options.maxHits = -1;
        options.sort = "TITLE asc";
        options.collectionCount = 1;
        options.collections = &collection;
        result = vdk::VdkSearch(context, &options, &search);
    }
    if (status) *status = result;
    return result == VDK_OK ? search : 0;
}

std::vector<std::uint32_t> SearchBookTest::Find(std::uint32_t collection, const std::string& query,
                                                VdkStatus* status) {
    std::vector<std::uint32_t> ids;
    VdkHandle context = 0;
    const VdkHandle search = Search(collection, query, context, status);
    if (search) {
        std::uint32_t docId = 0;
        std::uint8_t score = 0;
        // Numbering starts at 0, so with two hits the call for n = 2 ends the loop. A hit without
        // readable details is skipped.
        for (std::uint32_t n = 0; vdk::VdkGetResult(search, n, &docId, &score) == VDK_OK; ++n) {
            VdkDocRequest request{docId, nullptr};
            VdkDocInfo* doc = nullptr;
            if (vdk::VdkGetDocInfo(context, &request, &doc) == VDK_OK && doc) {
                ids.push_back(LxdQryControlVerity::DocumentKeyToID(doc->key));
                vdk::VdkFreeDocInfo(doc);
            }
        }
        vdk::VdkFreeSearch(search);
    }
    if (context) vdk::VdkCloseContext(context);
    return ids;
}

} // namespace searchtest
