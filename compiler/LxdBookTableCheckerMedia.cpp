// The book table checker's media check: an article's viewdata record and the media-database items
// its two content slots name.
#include "LxdBookTableChecker.h"

#include "LxdCompiler.h"
#include "LxdLQMediaDO.h"
#include "LxdLQTable.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace f = lxd::fld;

constexpr eLQMessage kNoViewdataRecord{41};
constexpr eLQMessage kNoMediaRecord{42};
constexpr eLQMessage kMediaWithoutFormat{43};
constexpr eLQMessage kMediaIdUnreadable{44};

bool HoldsRecord(LxdTable* table, DWORD id) {
    return table && table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0;
}

} // namespace

LxdTable* LxdBookTableChecker::FindViewdataRecord(DWORD id) {
    for (LxdTable* table : {m_hardDiskViewdata.get(), m_discViewdata.get()})
        if (HoldsRecord(table, id)) return table;
    return nullptr;
}

bool LxdBookTableChecker::CheckViewdata(LxdLQMediaDO& object) {
    const DWORD id = object.GetIdAsDWORD();
    LxdTable* viewdata = FindViewdataRecord(id);
    if (!viewdata) {
        m_compiler->SendMsg(kNoViewdataRecord, id);
        return false;
    }
    const bool first = CheckMediaSlot(object, id, *viewdata, true);
    const bool second = CheckMediaSlot(object, id, *viewdata, false);
    return first && second;
}

/* The table build keeps the first slot's media-database id in the tree record's MEDIADBID and
   writes 0 into VIEWDATA; only the second slot has its id in the viewdata record. */
bool LxdBookTableChecker::CheckMediaSlot(LxdLQMediaDO& object, DWORD id, LxdTable& viewdata, bool first) {
    unsigned char location = 0;
    viewdata.GetField(first ? f::LOCATION : f::LOCATION2, location);
    if (location != LXD_LOC_MEDIADB) return true;
    std::uint32_t mediaId = object.GetMediaDBID();
    if (!first && viewdata.GetField(f::VIEWDATA2, mediaId) != 0) {
        m_compiler->SendMsg(kMediaIdUnreadable, id);
        return false;
    }
    LxdTable* media = nullptr;
    for (LxdTable* table : {m_hardDiskMedia.get(), m_discMedia.get()})
        if (!media && HoldsRecord(table, mediaId)) media = table;
    if (!media) {
        m_compiler->SendMsg(kNoMediaRecord, id, mediaId);
        return false;
    }
    unsigned char format = 0;
    media->GetField(f::FORMAT, format);
    if (format == 0) {
        m_compiler->SendMsg(kMediaWithoutFormat, id, mediaId);
        return false;
    }
    return true;
}
