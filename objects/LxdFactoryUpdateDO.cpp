// The factory's update form of an article, filled from its book's current tree.
#include "LxdFactory.h"

#include <memory>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

LxdLQMediaUpdateDO* LxdFactory::CreateUpdateDO(LxdMediaDO* article, bool engineSession, LxdBook* book) {
    auto* native = dynamic_cast<LxdLQMediaDO*>(article);
    if (!article || article->GetDOType() != LXD_DO_LQMEDIA || !native) return nullptr;
    if (!book) {
        LxdBookDO* record = article->GetBookDO();
        book = record ? record->GetBook() : nullptr;
        if (!book) return nullptr;
    }
    std::unique_ptr<LxdTable> tree(book->GetTreeTable(true));
    LxdDOID* id = article->GetID(nullptr, false);
    if (!tree || !id || tree->Find(static_cast<std::uint32_t>(id->GetID()), lxd::tag::ID, true) != 0) return nullptr;
    std::unique_ptr<LxdLQMediaUpdateDO> update;
    try {
        update = std::make_unique<LxdLQMediaUpdateDO>(*native);
    } catch (...) {
        return nullptr;
    }
    update->SetIsEngineSession(engineSession);
    update->Init(book);
    update->LoadData(tree.get());
    return update.release();
}
