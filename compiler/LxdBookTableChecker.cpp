// The book table checker's run: its tables and the walk over the tree table.
#include "LxdBookTableChecker.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdCompiler.h"
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"

namespace {

constexpr eLQMessage kWalkStarts{37};
constexpr eLQMessage kWalkEnded{150};
constexpr eDSType kSequentialSupplier = static_cast<eDSType>(8);
constexpr eContextProgressIndicator kWalkProgress{8};
constexpr eContextProgressIndicator kRunEnds{0};

// The supplier's object as an article object; anything else is deleted and ends the walk.
LxdLQMediaDO* AsArticle(LxdDO* object) {
    auto* article = dynamic_cast<LxdLQMediaDO*>(object);
    if (!article) delete object;
    return article;
}

} // namespace

LxdBookTableChecker::LxdBookTableChecker(LxdCompiler* compiler) : m_compiler(compiler) {}

LxdBookTableChecker::~LxdBookTableChecker() = default;

void LxdBookTableChecker::SetFlags(bool rebuildLists, bool rebuildEmbedLists, bool checkChildren,
                                   bool checkArticleTexts, bool checkEmbeds, bool checkLinks, bool checkMedia) {
    m_rebuildLists = rebuildLists;
    m_rebuildEmbedLists = rebuildEmbedLists;
    m_checkChildren = checkChildren;
    m_checkArticleTexts = checkArticleTexts;
    m_checkEmbeds = checkEmbeds;
    m_checkLinks = checkLinks;
    m_checkMedia = checkMedia;
}

bool LxdBookTableChecker::ChecksArticleTexts() const {
    return m_checkArticleTexts || ChecksLinks() || ChecksEmbeds();
}

std::unique_ptr<LxdTable> LxdBookTableChecker::OpenTable(const std::wstring& path) {
    if (path.empty()) return nullptr;
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(m_engine));
    if (!table || !lxd::OpenOrFail([&] { return table->InitFile(path, false, false, false, true) == 0; }))
        return nullptr;
    return table;
}

std::unique_ptr<LxdTable> LxdBookTableChecker::OpenTreeTable() {
    if (!m_updateMode) return std::unique_ptr<LxdTable>(m_book->GetTreeTable(false));
    // Marking the book has it open the update's tables from now on (the children's supplier and
    // the list updaters take the tree from the book).
    m_book->SetUpdateVersionNumber(m_updateSuffix);
    LxdLibrary* library = m_book->GetLibrary();
    LxdBookDO* record = m_book->GetBookDO();
    std::wstring path;
    if (!library || !record || !library->GetPath(path, LXD_FT_BOOK_TREE, record->GetDirName(), LXD_DRIVE_HARD_DISK, true) ||
        path.empty())
        return nullptr;
    return OpenTable(path + m_updateSuffix);
}

void LxdBookTableChecker::OpenTables() {
    std::wstring path;
    if (m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_HARD_DISK, true)) {
        if (m_updateMode) path += m_updateSuffix;
        m_hardDiskViewdata = OpenTable(path);
    }
    LxdLibrary* library = m_book->GetLibrary();
    path.clear();
    if (library && library->GetPath(path, LXD_FT_MEDIA, L"", LXD_DRIVE_HARD_DISK, false)) m_hardDiskMedia = OpenTable(path);
    // An update is checked against its own viewdata table and the hard disk's alone.
    path.clear();
    if (!m_updateMode && m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_DVD, false))
        m_discViewdata = OpenTable(path);
    path.clear();
    if (library && library->GetPath(path, LXD_FT_MEDIA, L"", LXD_DRIVE_DVD, false)) m_discMedia = OpenTable(path);
}

/* The walk. Records are visited in record order through a supplier of their own, each article
   object loaded, checked and deleted before the next; the children's supplier and the list
   updaters open their own copies of the tree, so the walk's position is never moved. What the
   checks find goes to the host and leaves the result alone: only a cancel makes it false. */
bool LxdBookTableChecker::CheckBook(LxdBook* book, eDBType engine) {
    m_engine = engine;
    if (!m_compiler) return false;
    m_treeSupplier.reset();
    m_book = book;
    if (!m_book) return false;

    std::unique_ptr<LxdTable> tree = OpenTreeTable();
    if (!tree) return false;
    auto walk = std::make_unique<LxdSeqListDS>(kSequentialSupplier);
    walk->SetInitPointer(m_book);
    walk->SetTable(tree.release(), LXD_DO_NONE);
    OpenTables();

    LxdLQMediaDO* object = AsArticle(walk->GetStart());
    m_compiler->SendMsg(kWalkStarts, nullptr, nullptr, nullptr);
    const DWORD count = walk->GetNumRecs();
    bool cancelled = false;
    for (DWORD i = 1; object; ++i) {
        if (!m_updateSuffix.empty()) object->SetUpdateVersionNumber(m_updateSuffix);
        CheckObject(object);
        if (!m_compiler->Progress(i, count, kWalkProgress, 0, nullptr)) {
            cancelled = true;
            break;
        }
        LxdLQMediaDO* next = AsArticle(walk->GetNext(*object));
        delete object;
        object = next;
    }
    walk.reset();
    delete object; // where a cancelled walk stopped
    m_compiler->Progress(count, count, kRunEnds, 0, nullptr);
    if (!cancelled) m_compiler->SendMsg(kWalkEnded, nullptr, nullptr, nullptr);
    return !cancelled;
}
