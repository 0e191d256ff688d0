// The entries where the opened book meets classes of later subsystems: the native article's, the
// query value suppliers, the query handler's optimisation, the note packets' and the purchase
// records' table are filled, the others stay empty until their classes come.
#include "LxdBookSeams.h"

#include "annotations/LxdPacketSeams.h"
#include "install/LxdBookRightsSeams.h"
#include "media/LxdArticleSeams.h"
#include "search/LxdQryValueSuppliers.h"
#include "search/LxdSearchUpkeep.h"

namespace lxd {

BookSeams& GetBookSeams() {
    static BookSeams seams = [] {
        BookSeams entries;
        entries.parentID = &article::ParentID;
        entries.onlineArticleDir = &article::OnlineArticleDir;
        entries.newArticle = &article::NewArticle;
        entries.querySupplier = &qry::NewValueSupplier;
        entries.optimizeQuery = &qry::OptimizeQuery;
        entries.createPacketTable = &note::CreatePacketTable;
        entries.createPacketsOfExportTable = &note::CreatePacketsOfExportTable;
        entries.createPacketInfoTable = &note::CreatePacketInfoTable;
        entries.createBookRightsTable = &rights::CreateBookRightsTable;
        entries.isImportExportPacket = &note::IsImportExportPacket;
        entries.hasMyAnnotations = &note::HasMyAnnotations;
        return entries;
    }();
    return seams;
}

} // namespace lxd
