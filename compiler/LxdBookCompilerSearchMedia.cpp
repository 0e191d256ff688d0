// The book's media index: the lists of its "MEDIA" table rebuilt from a search of every gallery
// item of the book.
#include "LxdBookCompiler.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include "LxdBook.h"
#include "LxdListDS.h"
#include "LxdQryHandlerMedia.h"
#include "LxdQryPacket.h"
#include "LxdQryTypeDO.h"
#include "LxdQueryDS.h"
#include "LxdTable.h"
#include "lxu/exception.h"

namespace {

constexpr eLQMessage kMsgMediaStart{46};
constexpr eLQMessage kMsgMediaEnd{153};
constexpr eDSType kQuerySupplier = static_cast<eDSType>(3);
constexpr eContextProgressIndicator kMediaProgress{9};
// A search that has not settled after this many polls half a second apart is given up.
constexpr int kMaxPolls = 120;
constexpr std::chrono::milliseconds kPollInterval{500};

// The book's query supplier, given back to the book on every road out.
struct BorrowedSupplier {
    LxdBook& book;
    LxdDS* supplier;
    ~BorrowedSupplier() {
        if (supplier) book.ReleaseDS(supplier);
    }
};

} // namespace

/*
 * The supplier's search is over when its two counts agree. Ours has finished by the time
 * SetQueryPacket returns, so the counts are asked first and the stage sleeps only while they
 * differ; a search that never settles ends the stage instead of holding the host for ever.
 */
bool LxdBookCompiler::WaitForMediaQuery(LxdListDS& supplier, DWORD& results) {
    for (int poll = 1;; ++poll) {
        DWORD done = 0, total = 0;
        results = supplier.GetNumOfResults(done, total);
        if (done == total) return true;
        if (poll == kMaxPolls) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool LxdBookCompiler::IndexMedia() {
    if (!m_book) return false;
    SendMsg(kMsgMediaStart, nullptr, nullptr, nullptr);
    auto failed = [this] {
        SendMsg(kMsgMediaEnd, nullptr, nullptr, nullptr);
        return false;
    };
    auto handler = std::make_unique<LxdQryHandlerMedia>(m_book.get());
    LxdTable* tree = m_book->GetTreeTable(false);
    if (!tree) return failed();
    handler->SetTable(tree, true);
    try {
        // A book without a "MEDIA" table has nothing to rebuild; the handler raises for it.
        if (!handler->BeginUpdate(0, 1, true)) return failed();
    } catch (const LxuException&) {
        return failed();
    }

    LxdQryPacket packet;
    {
        LxdQryTypeDO media(LXD_QRY_MEDIA);
        LxdQryData item(nullptr, &media, '0', false);
        packet.Add(&item);
    }
    BorrowedSupplier borrowed{*m_book, m_book->GetDS(kQuerySupplier, nullptr)};
    auto* supplier = dynamic_cast<LxdQueryDS*>(borrowed.supplier);
    if (!supplier) return failed();
    supplier->SetQueryPacket(packet);
    DWORD n = 0;
    if (!WaitForMediaQuery(*supplier, n)) return failed();

    LxdDO* article = supplier->GetStart();
    m_progressTotal = n;
    const auto start = static_cast<std::int32_t>(std::time(nullptr));
    Progress(1, n, kMediaProgress, start, nullptr);
    m_processed = 0;
    // The supplier may hand out gaps (null) before its count is reached; they are stepped over.
    for (DWORD i = 1; i <= n && article; ++i) {
        Progress(++m_processed, n, kMediaProgress, start, nullptr);
        handler->AddDocument(*article);
        LxdDO* next = supplier->GetNext(*article);
        while (!next && i <= n) {
            next = supplier->GetNext(*article);
            ++i;
        }
        delete article;
        article = next;
    }
    delete article;
    handler->EndUpdate(true);
    handler.reset();
    Progress(n, n, kMediaProgress, start, nullptr);
    m_progressTotal = 0;
    SendMsg(kMsgMediaEnd, nullptr, nullptr, nullptr);
    return true;
}
