// The book's full-text search data: its collection built from the tree, and the engine's
// optimisation of it.
#include "LxdBookCompiler.h"
#include "LxdBookCompilerSearchArticles.h"

#include <memory>

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLQMediaDO.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdQryControl.h"
#include "LxdQryHandler.h"
#include "LxdSearchTypes.h"
#include "lxu/files.h"

namespace {

constexpr eLQMessage kMsgOptimize{0};
constexpr eLQMessage kMsgIndexStart{17};
constexpr eLQMessage kMsgNotIndexed{20};
constexpr eLQMessage kMsgIndexEnd{151};
constexpr eDSType kTagSupplier = static_cast<eDSType>(8);
constexpr eContextProgressIndicator kIndexProgress{1};

} // namespace

using lxd::compiler::AsArticle;
using lxd::compiler::SkipToOwnArticle;

/*
 * The walk submits documents while the engine indexes them: the search control reports each one
 * to DocumentProcessed, which scales the share of submitted documents already indexed to the
 * records visited and hands the host's answer back in the go-on flag. So the counters the relay
 * reads (submitted, visited, total) are the compiler's members, kept current during the walk.
 */
bool LxdBookCompiler::CreateQueryIndex() {
    if (!m_book) return false;
    SendMsg(kMsgIndexStart, nullptr, nullptr, nullptr);
    LxdQryControl* control = m_library ? m_library->GetQryControl() : nullptr;
    // No store of the collection may stay open over the folder that goes now.
    if (control) control->CloseCollection(m_book.get());
    const std::wstring queryFolder = m_book->GetQryPath(LXD_DRIVE_HARD_DISK, true);
    if (!queryFolder.empty() && DirectoryExists(queryFolder)) DeleteDirectory(queryFolder);

    std::unique_ptr<LxdQryHandler> handler(
        LxdFactory().CreateQryHandler(LXD_QUERY_ENGINE_FULL_TEXT, m_book.get(), control));
    if (!handler) return false;
    auto supplier = std::make_unique<LxdTagListDS>(kTagSupplier);
    supplier->SetInitPointer(m_book.get());
    supplier->SetBookID(m_book->GetID());
    supplier->SetTable(m_book->GetTreeTable(true), LXD_DO_NONE);
    supplier->SetTag("NAME");

    const DWORD n = supplier->GetNumRecs();
    if (!handler->BeginUpdate(n, 1, true)) return false;
    m_progressTotal = n;
    m_progressValue = 0;
    Progress(1, n, kIndexProgress, 0, nullptr);
    m_processed = 0;
    m_visited = 0;
    m_submitted = 0;

    auto previousIndexed = [&](LxdLQMediaDO* article) {
        return SkipToOwnArticle(article, [&](LxdDO& object) { return supplier->GetPrevious(object); }, m_visited);
    };
    bool result = true;
    LxdLQMediaDO* article = previousIndexed(AsArticle(supplier->GetEnd()));
    while (article) {
        ++m_submitted;
        if (!handler->AddDocument(*article)) {
            LxdDOID* id = article->GetID(nullptr, false);
            SendMsg(kMsgNotIndexed, id ? id->GetID() : 0);
        }
        LxdLQMediaDO* previous = AsArticle(supplier->GetPrevious(*article));
        delete article;
        ++m_visited;
        article = previousIndexed(previous);
        if (!m_goOn) {
            delete article;
            result = false;
            break;
        }
    }
    supplier.reset();
    handler->EndUpdate(true);
    Progress(m_progressTotal, m_progressTotal, kIndexProgress, 0, nullptr);
    m_progressTotal = 0;
    SendMsg(kMsgIndexEnd, nullptr, nullptr, nullptr);
    return result;
}

bool LxdBookCompiler::OptimizeQuery() {
    if (!m_book) return false;
    SendMsg(kMsgOptimize, nullptr, nullptr, nullptr);
    LxdQryControl* control = m_library ? m_library->GetQryControl() : nullptr;
    std::unique_ptr<LxdQryHandler> handler(
        LxdFactory().CreateQryHandler(LXD_QUERY_ENGINE_FULL_TEXT, m_book.get(), control));
    return handler && handler->OptimizeCollection();
}
