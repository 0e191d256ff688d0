// The update-packet builder: its state and the packet's tree and viewdata tables.
#include "LxdBookDeltaBuilder.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdCompiler.h"
#include "LxdDOID.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"

// Keeps one update-tree table per packet and adds media records to the table chosen by index.
// CreateDeltaTreeTable must run for an index before AddDOtoUpdateTree can use it, since an
// unfilled slot yields null and the record is refused. The tables stay held until CloseDeltaTables
// or the destructor releases them.
LxdBookDeltaBuilder::LxdBookDeltaBuilder(LxdCompiler* compiler) : m_compiler(compiler) {}

LxdBookDeltaBuilder::~LxdBookDeltaBuilder() {
    CloseTreeDS();
    CloseDeltaTables();
}

// Without a compiler the message is dropped, and the caller's result is unaffected.
void LxdBookDeltaBuilder::Send(int code) {
    if (m_compiler) m_compiler->SendMsg(static_cast<eLQMessage>(code), nullptr, nullptr, nullptr);
}

bool LxdBookDeltaBuilder::CreateDeltaTreeTable(LxdLibrary* library, std::wstring& folder, LxdBookDO* book,
                                               short index) {
    if (!library || !book) return false;
    std::wstring treePath;
    if (!library->GetPath(treePath, LXD_FT_BOOK_TREE, folder, LXD_DRIVE_HARD_DISK, true)) return false;
    // The slot count is fixed on the first call and kept until CloseDeltaTables. With
    // m_numberOfPackets at 3, indexes 0 to 2 pass and 3 is refused; a count of zero or less
    // refuses every index.
    if (!m_deltaTables) m_deltaTables.emplace(m_numberOfPackets > 0 ? m_numberOfPackets : 0);
    if (index < 0 || static_cast<std::size_t>(index) >= m_deltaTables->size()) return false;

    auto& slot = (*m_deltaTables)[static_cast<std::size_t>(index)];
    slot = std::make_unique<LxdTreeTable>();
    slot->Init(treePath, book->GetDBType(), nullptr);
    slot->InitUpdate(true, L"");
    if (!slot->CreateTable()) return false;

    std::wstring viewdataPath;
    if (!library->GetPath(viewdataPath, LXD_FT_BOOK_VIEWDATA, folder, LXD_DRIVE_HARD_DISK, true)) return false;
    // Unlike the tree table, this one is local: the call creates it and keeps no object for later
    // additions.
    LxdViewdataTable viewdata;
    viewdata.Init(viewdataPath, book->GetDBType(), nullptr);
    return viewdata.CreateTable();
}

LxdTreeTable* LxdBookDeltaBuilder::GetDeltaTable(short index) {
    if (!m_deltaTables || index < 0 || static_cast<std::size_t>(index) >= m_deltaTables->size()) return nullptr;
    return (*m_deltaTables)[static_cast<std::size_t>(index)].get();
}

bool LxdBookDeltaBuilder::AddDOtoUpdateTree(LxdDO* record, LxdBook* book, LxdDO* leftBrother, short index) {
    LxdTreeTable* table = GetDeltaTable(index);
    if (!table || !record) return false;
    // Zero is passed on when the record has no left brother; a brother without an ID fails the
    // call instead.
    DWORD leftBrotherId = 0;
    if (leftBrother) {
        LxdDOID* id = leftBrother->GetID(nullptr, false);
        if (!id) return false;
        leftBrotherId = id->GetID();
    }
    if (auto* update = dynamic_cast<LxdLQMediaUpdateDO*>(record)) {
        update->ChangeBook(book);
        // With m_maxDeleteSequence at 4, a record numbered 1 becomes 5, while a delete keeps its
        // number. The record itself is changed, so adding it twice would shift it twice.
        if (update->GetUpdateAction() != LXD_UPD_DELETE)
            update->SetSequenceNumber(update->GetSequenceNumber() + static_cast<unsigned long>(m_maxDeleteSequence));
    }
    return table->AddDOtoUpdateTree(record, leftBrotherId);
}

void LxdBookDeltaBuilder::CloseDeltaTables() { m_deltaTables.reset(); }
