// The query handler base: its registration with the book's search control and the behaviour of
// the operations a handler need not offer.
#include "LxdQryHandler.h"

#include "LxdBook.h"
#include "LxdQryControl.h"
#include "LxdTable.h"

namespace {

// Enters each handler in the search control of its book for exactly the handler's lifetime: the
// constructor registers its address and the destructor takes it out. Both ask the book for the
// control, so the book must outlive the handler. Without a book or control the handler simply goes
// unregistered.
LxdQryControl* ControlOf(LxdBook* book) { return book ? book->GetQryControl() : nullptr; }

} // namespace

LxdQryHandler::LxdQryHandler(LxdBook* book) : m_book(book) {
    if (LxdQryControl* control = ControlOf(m_book)) control->RegisterHandler(this);
}

LxdQryHandler::~LxdQryHandler() {
    m_queryText.reset();
    if (m_ownsTable) delete m_table;
    if (LxdQryControl* control = ControlOf(m_book)) control->UnregisterHandler(this);
}

// With `owns` the destructor deletes the table; otherwise the caller keeps it and must hold it
// alive while the handler uses it.
LxdTable* LxdQryHandler::SetTable(LxdTable* table, bool owns) {
    m_table = table;
    m_ownsTable = owns;
    return m_table;
}

LxdQueryDS* LxdQryHandler::SetQueryDS(LxdQueryDS* owner) {
    m_owner = owner;
    return m_owner;
}

LxdBook* LxdQryHandler::GetBook() { return m_book; }
bool LxdQryHandler::AddDocumentByID(DWORD) { return false; }
bool LxdQryHandler::IsUsable() { return true; }
bool LxdQryHandler::GetResultField(std::int32_t, std::wstring&) { return false; }
bool LxdQryHandler::OptimizeCollection() { return false; }
DWORD LxdQryHandler::GetPosition() { return 0; }
// Reports success with the page left unchanged, whereas the other optional operations here answer
// with false, zero or null.
bool LxdQryHandler::MarkHits(DWORD, std::wstring&, bool, bool) { return true; }
bool LxdQryHandler::UpdateDocument(LxdDO&, std::int32_t) { return false; }
bool LxdQryHandler::IndexIDList(LxdIdList&, std::int32_t, bool) { return false; }
LxdDO* LxdQryHandler::ResultOfLastIteration(LxdListDS::eIterationResult, LxdDO*) { return nullptr; }
bool LxdQryHandler::SupportsIterating() { return false; }
LxdDO* LxdQryHandler::DoIteration() { return nullptr; }
