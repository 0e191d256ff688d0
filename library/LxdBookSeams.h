#pragma once
// Where an opened book meets classes that later subsystems bring: the native article object, the
// tree- and id-valued query suppliers, the note packet tables and objects, the book rights table
// and the query handler. The native article's, the query suppliers', the note packets' and the
// book rights table's entries are filled; each other entry is empty until its class lands, and the book then gives its stated
// "nothing" (0, an empty folder, null, false). A test may put a stand-in in an entry and must put
// the old one back; entries are plain pointers, set before books are used from several threads.
#include "LxdExport.h"
#include <string>

#include "LxdDS.h"
#include "LxdLibrary.h"
#include "LxdQryTypeDO.h"
#include "LxdTypes.h"

class LxdBook;
class LxdBookDO;
class LxdDO;
class LxdMediaDO;

namespace lxd {

struct LXD_API BookSeams {
    // The id of the article on whose page article `id` is shown (0: none).
    DWORD (*parentID)(LxdBook& book, DWORD id) = nullptr;
    // The relative folder of an article's page in an on-line compile; false when it has none.
    bool (*onlineArticleDir)(LxdBook& book, DWORD id, bool up, bool ownFolder, bool sameLevel,
                             std::wstring& out) = nullptr;
    // The value supplier of a tree or id query type (implementation types 2-4) of `kind`, given
    // the template's value table; null when it cannot be made.
    LxdDS* (*querySupplier)(eDSType kind, eQryImpType type, const std::wstring& templatePath) = nullptr;
    // Create a missing table at `path`: the book's "anpackets", the library's "anofpackt" and
    // "anpcktinfo", the library's "bookrights". False: not created.
    bool (*createPacketTable)(const std::wstring& path, eDBType type, LxdLibrary* library) = nullptr;
    bool (*createPacketsOfExportTable)(const std::wstring& path, eDBType type) = nullptr;
    bool (*createPacketInfoTable)(const std::wstring& path, eDBType type) = nullptr;
    bool (*createBookRightsTable)(const std::wstring& path, eDBType type) = nullptr;
    // The media-database item an article links to (an article of a native book).
    bool (*mediaDBID)(const LxdDO& article, DWORD& id) = nullptr;
    // Whether a note packet object belongs to an import or export.
    bool (*isImportExportPacket)(const LxdDO& packet) = nullptr;
    // Whether the book has notes in the reader's own packet.
    bool (*hasMyAnnotations)(LxdBookDO& record) = nullptr;

    // The library's article objects and the search engine's upkeep of a book.
    // A new native article object of the book for the article id, owned by the caller.
    LxdMediaDO* (*newArticle)(LxdBook& book, DWORD articleID) = nullptr;
    // The query handler of the book's engine type (made for the book, without a search control)
    // optimises the book's collection, then goes; false when no handler can be made.
    bool (*optimizeQuery)(LxdBook& book) = nullptr;
};

// The one set of entries of the process.
LXD_API BookSeams& GetBookSeams();

} // namespace lxd
