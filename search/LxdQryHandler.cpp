// The query handler base: its registration with the book's search control.
#include "LxdQryHandler.h"

#include "LxdBook.h"
#include "LxdQryControl.h"

namespace {

LxdQryControl* ControlOf(LxdBook* book) { return book ? book->GetQryControl() : nullptr; }

} // namespace

LxdQryHandler::LxdQryHandler(LxdBook* book) : m_book(book) {
    if (LxdQryControl* control = ControlOf(m_book)) control->RegisterHandler(this);
}

LxdQryHandler::~LxdQryHandler() {
    if (LxdQryControl* control = ControlOf(m_book)) control->UnregisterHandler(this);
}

bool LxdQryHandler::MarkHits(DWORD, std::wstring&, bool, bool) { return true; }
