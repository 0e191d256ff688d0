// The book table checker's checks of one article object: its children, its text and the links
// and embedded objects in it.
#include "LxdBookTableChecker.h"

#include "LxdAmiListUpdater.h"
#include "LxdBook.h"
#include "LxdCompiler.h"
#include "LxdHierarchicalDS.h"
#include "LxdLQMediaDO.h"
#include "LxdLQTable.h"
#include "LxdMEListUpdater.h"
#include "LxdMediaSources.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace f = lxd::fld;

constexpr eLQMessage kMissingChild{38};
constexpr eLQMessage kTextCannotOpen{39};
constexpr eLQMessage kTextCannotRead{40};
constexpr eDSType kTreeSupplier = static_cast<eDSType>(5);
// NUMCHILD of a record outside the outline (embedded objects, closing pages).
constexpr DWORD kOutsideOutline = 0xFFFFFFFF;

} // namespace

bool LxdBookTableChecker::CheckObject(LxdLQMediaDO* object) {
    if (!object) return false;
    bool ok = true;
    if (m_checkChildren && !CheckChildren(*object)) ok = false;
    if (ChecksArticleTexts() && !CheckArticleText(*object)) ok = false;
    if (m_checkMedia && !CheckViewdata(*object)) ok = false;
    return ok;
}

bool LxdBookTableChecker::CheckChildren(LxdLQMediaDO& object) {
    if (!m_treeSupplier) {
        m_treeSupplier = std::make_unique<LxdHierarchicalDS>(kTreeSupplier);
        m_treeSupplier->SetInitPointer(m_book);
        m_treeSupplier->SetTable(m_book->GetTreeTable(true), LXD_DO_NONE);
    }
    const DWORD children = object.GetNumberOfChildren();
    if (children == kOutsideOutline) return true;
    const DWORD id = object.GetIdAsDWORD();
    bool ok = true;
    for (DWORD i = 1; i <= children; ++i) {
        std::unique_ptr<LxdDO> child(m_treeSupplier->GetChild(object, i));
        if (dynamic_cast<LxdLQMediaDO*>(child.get())) continue;
        m_compiler->SendMsg(kMissingChild, id, i);
        ok = false;
    }
    return ok;
}

bool LxdBookTableChecker::CheckArticleText(LxdLQMediaDO& object) {
    const DWORD id = object.GetIdAsDWORD();
    if (!object.OpenHtml()) {
        m_compiler->SendMsg(kTextCannotOpen, id);
        return false;
    }
    std::wstring text;
    bool read = object.ReadHtml(text);
    if (read) {
        LxdTable* viewdata = FindViewdataRecord(id);
        read = !viewdata || !TextFileIsMissing(object, *viewdata);
    }
    if (!read) {
        m_compiler->SendMsg(kTextCannotRead, id);
        return false;
    }
    bool ok = true;
    if (ChecksLinks() && !CheckLinks(text, id)) ok = false;
    if (ChecksEmbeds() && !CheckEmbeds(text, id)) ok = false;
    object.CloseHtml();
    return ok;
}

bool LxdBookTableChecker::CheckLinks(std::wstring& text, DWORD id) {
    LxdMEListUpdater updater(m_book, m_compiler);
    updater.SetCheckOnly(!m_rebuildLists);
    return updater.AddToLists(text, id, false);
}

bool LxdBookTableChecker::CheckEmbeds(std::wstring& text, DWORD id) {
    LxdAmiListUpdater updater(m_book, m_compiler);
    updater.SetCheckOnly(!m_rebuildLists);
    return updater.AddToLists(text, id, m_rebuildEmbedLists);
}

/* An article whose text is a file of the book is read from that file, and a file that is gone
   (or a name that would lead out of the book's folder) reads as an empty text: the reading does
   not fail. The checker looks at the file itself, in the book's folder on the drive of the
   record it found. */
bool LxdBookTableChecker::TextFileIsMissing(LxdLQMediaDO& object, LxdTable& viewdata) {
    unsigned char format = 0, location = 0;
    viewdata.GetField(f::FORMAT, format);
    viewdata.GetField(f::LOCATION, location);
    if (location != LXD_LOC_FILE || object.GetSpecialFormat(format) != LXD_SMF_HTML) return false;
    std::wstring name, folder;
    viewdata.GetField(f::VIEWDATA, name);
    const eDriveType drive = &viewdata == m_discViewdata.get() ? LXD_DRIVE_DVD : LXD_DRIVE_HARD_DISK;
    if (!lxu::IsSafeRelativeName(name) || !m_book->GetPath(folder, LXD_FT_BOOK_DIR, drive, true)) return true;
    AddDirSeparator(folder);
    return !FileExists(folder + name, true);
}
