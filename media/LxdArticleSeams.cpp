// The book's questions to its native articles.
#include "LxdArticleSeams.h"

#include <memory>

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdHTML.h"
#include "LxdLQMediaDO.h"
#include "LxdLQTable.h"
#include "lxu/paths.h"

namespace lxd::article {

DWORD ParentID(LxdBook& book, DWORD id) {
    LxdLQMediaDO article(book, LxdLocalMOID(id));
    if (article.GetMOType() == LXD_MO_AMI) return 0;
    // With a merging level of 2, an article at level 2 gives 0, while one at level 3 goes on to
    // look for its merge root.
    if (article.GetMyLevel() <= book.GetMergingLevel()) return 0;
    // The root object is owned here and freed on return; only its id leaves the function, or 0
    // when there is none.
    std::unique_ptr<LxdMediaDO> root(article.GetMergeRootLevelDO(false, false));
    return root ? root->GetIDasDWORD() : 0;
}

bool OnlineArticleDir(LxdBook& book, DWORD id, bool up, bool ownFolder, bool sameLevel, std::wstring& out) {
    LxdLQMediaDO article(book, LxdLocalMOID(id));
    std::wstring folder;
    if (up) folder += L"../";
    // `sameLevel` matters only when both other flags are set: then false gives "../../" and true
    // gives "../".
    if (up && ownFolder && !sameLevel) folder += L"../";
    folder += article.GetMOType() == LXD_MO_AMI ? book.GetMediaFilesDir() : book.GetArticleFilesDir();
    if (ownFolder) {
        AddDirSeparator(folder);
        std::wstring own;
        article.GetDirectoryNameByID(own);
        folder += own;
    }
    LxdHTML::TranslateFileName(out, folder, true);
    return true;
}

LxdMediaDO* NewArticle(LxdBook& book, DWORD id) {
    // A constructor that throws becomes a null result, so callers must test the pointer.
    try {
        return new LxdLQMediaDO(book, LxdLocalMOID(id));
    } catch (...) {
        return nullptr;
    }
}

} // namespace lxd::article
