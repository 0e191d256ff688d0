// The attribute and library-entry parts of an update packet, and the template name an update
// brings.
#include "LxdBookUpdater.h"

#include "LxdLibrary.h"
#include "UpdateBookEntries.h"
#include "UpdatePacketWork.h"

// A false return stops ApplyPacketParts before the new version is recorded, and ApplyPacketWhole
// then rolls the packet back.
bool LxdBookUpdater::UpdateAttributes(std::wstring& packetAttributes, std::wstring& bookAttributes) {
    return lxd::update::ApplyAttributes(packetAttributes, bookAttributes);
}

bool LxdBookUpdater::UpdateLibrary(std::wstring& packetEntry, std::wstring& libraryTable) {
    // The row changes only once the packet is committed; until then they wait in the packet's work.
    if (!m_work) return false;
    if (!lxd::update::TakePacketEntry(packetEntry, libraryTable, UpdatedBookIsbn(), *m_work)) return false;
    // When the entry sets no template for the row, the name loaded before the packet stays.
    if (m_work->setRowTemplate) m_templateName = m_work->rowTemplate;
    return true;
}

// For number "7" the packet's entry is the book's entry path with 7 appended; a null number passes
// an empty path instead.
void LxdBookUpdater::LoadTemplateName(std::wstring* number) {
    std::wstring bookEntry;
    if (!m_library ||
        !m_library->GetPath(bookEntry, LXD_FT_LIBENTRY, m_bookFolder, LXD_DRIVE_HARD_DISK, true) ||
        bookEntry.empty())
        return;
    TemplateNameFromEntry(number ? bookEntry + *number : std::wstring());
}

// The result goes to m_templateName, which the table save, the rollback and CleanUpdatedDirectory
// use; without a library or an entry path the old name stays.
void LxdBookUpdater::TemplateNameFromEntry(const std::wstring& packetEntry) {
    std::wstring bookEntry, libraryTable;
    if (!m_library ||
        !m_library->GetPath(bookEntry, LXD_FT_LIBENTRY, m_bookFolder, LXD_DRIVE_HARD_DISK, true) ||
        bookEntry.empty())
        return;
    m_library->GetPath(libraryTable, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK, true);
    lxd::update::FindTemplateName(packetEntry, bookEntry, libraryTable, m_templateName);
}

// UpdateLibrary and FinishPacket both ask here, so the row is looked up by the ISBN the packet was
// checked against. Empty when neither m_isbn nor the book's entry gives one.
std::wstring LxdBookUpdater::UpdatedBookIsbn() {
    if (!m_isbn.empty()) return m_isbn;
    std::wstring bookEntry, isbn;
    if (m_library && m_library->GetPath(bookEntry, LXD_FT_LIBENTRY, m_bookFolder, LXD_DRIVE_HARD_DISK, true))
        lxd::update::ReadEntryIsbn(bookEntry, isbn);
    return isbn;
}
