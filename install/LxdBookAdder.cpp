// The adder's face; each step answers false until the install steps land.
#include "LxdBookAdder.h"

#include <utility>

LxdBookAdder::LxdBookAdder(LxdLibrary* library) : m_library(library) {}
LxdBookAdder::~LxdBookAdder() = default;

void LxdBookAdder::SetBookPathAndID(std::wstring folder, DWORD id) {
    m_bookFolder = std::move(folder);
    m_bookID = id;
}
bool LxdBookAdder::Initialize() { return false; }
void LxdBookAdder::SetArchivePath(std::wstring& path) { m_archivePath = path; }
bool LxdBookAdder::GetOriginalBookFileSize(DWORD&) { return false; }
bool LxdBookAdder::GetBookFileSize(DWORD&, std::wstring*) { return false; }
bool LxdBookAdder::Init(std::wstring*) { return false; }
bool LxdBookAdder::AddBookToLibrary(bool, bool, bool) { return false; }
bool LxdBookAdder::InitBookForQry() { return false; }

namespace lxd {

BookAdderMaker& BookAdderMakerEntry() {
    static BookAdderMaker maker = nullptr;
    return maker;
}

LxdBookAdder* MakeBookAdder(LxdLibrary* library) {
    BookAdderMaker maker = BookAdderMakerEntry();
    return maker ? maker(library) : nullptr;
}

} // namespace lxd
