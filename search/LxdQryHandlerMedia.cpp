// The media query handler: queries on media types answered from the book's "MEDIA" query table,
// and the media-index update that fills that table's id lists and marks, in the book's tree, the
// first record of every media object.
//
// The "MEDIA" table has one row per media type: ID (the type number, tag "ID"), LOCATION, IDLIST
// (the keys of the type's media objects, each an unsigned 32-bit little-endian value) and COUNT
// (the number of keys). A key is the object's media-database id with the top bit set when it has
// one, else the object's own id in the book. A tree record whose DUPLICAT is "0" is the first
// occurrence of its media object; every other record carries 1 and stays out of the media index.
#include "LxdQryHandlerMedia.h"

#include <algorithm>
#include <set>

#include "LxdBook.h"
#include "LxdFactory.h"
#include "LxdIdList.h"
#include "LxdMediaDO.h"
#include "LxdQryIDDO.h"
#include "LxdQryPacket.h"
#include "LxdSuppliersList.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kResultKind = static_cast<eDSType>(0);
constexpr char kMediaTable[] = "MEDIA";
constexpr unsigned char kLeftOut = 1;
constexpr unsigned char kFirstOccurrence = '0';
constexpr unsigned char kInTable = 3;

// The "MEDIA" table's path in the book's folder on the drive, when the table is there.
bool MediaTablePath(LxdBook& book, eDriveType drive, std::wstring& path) {
    path.clear();
    if (!book.GetPath(path, LXD_FT_BOOK_DIR, drive, true) || path.empty()) return false;
    AddDirSeparator(path);
    path += L"MEDIA";
    return FileExists(path, false);
}

// The keys stored in a row: at most COUNT of them, and no more than its IDLIST holds.
std::vector<DWORD> StoredKeys(LxdTable& table) {
    DWORD count = 0;
    if (table.GetField(lxd::fld::COUNT, count) != 0 || count == 0) return {};
    const std::uint32_t bytes = table.GetFieldLength(lxd::fld::IDLIST);
    std::vector<char> blob(bytes);
    const std::uint32_t read = bytes ? table.GetField(lxd::fld::IDLIST, blob.data(), bytes) : 0;
    const DWORD n = std::min<DWORD>(count, std::min(read, bytes) / 4);
    std::vector<DWORD> keys(n);
    for (DWORD i = 0; i < n; ++i) {
        const auto* b = reinterpret_cast<const unsigned char*>(blob.data() + 4 * i);
        keys[i] = DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
    }
    return keys;
}

std::string PackedKeys(const std::vector<DWORD>& keys) {
    std::string bytes;
    bytes.reserve(4 * keys.size());
    for (DWORD key : keys)
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((key >> shift) & 0xFF);
    return bytes;
}

// The object's key in the lists: its media-database id with the top bit, else its own id.
DWORD KeyOf(LxdMediaDO& object) {
    const DWORD item = object.GetMediaDBID();
    if (item != 0) return item | LxdIdListDS::kMediaDBBit;
    return object.GetIDasDWORD();
}

} // namespace

LxdQryHandlerMedia::LxdQryHandlerMedia(LxdBook* book) : LxdQryHandler(book) {}

LxdQryHandlerMedia::~LxdQryHandlerMedia() {
    m_idLists.clear();
    m_results.reset();
    m_mediaTable.reset();
}

bool LxdQryHandlerMedia::OpenTable() {
    if (m_mediaTable) return true;
    if (!m_book) return false;
    std::wstring path;
    if (!MediaTablePath(*m_book, LXD_DRIVE_HARD_DISK, path) && !MediaTablePath(*m_book, LXD_DRIVE_DVD, path))
        throw LxuException(LXU_EXCEPTION_MEDIA_QUERY_TABLE_MISSING, nullptr);
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(m_book->GetDBType()));
    if (!table) return false;
    if (!lxd::OpenOrFail([&] { return table->InitFile(path, false, false, false, true) == 0; })) return false;
    m_mediaTable = std::move(table);
    return true;
}

bool LxdQryHandlerMedia::Open() {
    if (!OpenTable()) return false;
    m_results = std::make_unique<LxdDSListDS>(kResultKind, m_book);
    return true;
}

bool LxdQryHandlerMedia::Close() { return FreeQuery(); }

bool LxdQryHandlerMedia::IndexAllDocuments() { return false; }

bool LxdQryHandlerMedia::BeginUpdate(DWORD, std::int32_t, bool) {
    if (!m_table) return false;
    for (short at = m_table->GotoFirstRec(nullptr); at == 0 && !m_table->IsEndOfFile();
         at = m_table->SkipRecs(nullptr, 1)) {
        m_table->SetField(lxd::fld::DUPLICAT, kLeftOut);
        m_table->WriteRec();
    }
    if (!OpenTable()) return false;
    m_largestType = 0;
    LxdTable& media = *m_mediaTable;
    for (short at = media.GotoFirstRec(nullptr); at == 0 && !media.IsEndOfFile(); at = media.SkipRecs(nullptr, 1)) {
        media.SetField(lxd::fld::LOCATION, kInTable);
        media.SetField(lxd::fld::IDLIST, "", std::uint32_t(0));
        media.SetField(lxd::fld::COUNT, DWORD(0));
        media.WriteRec();
        DWORD type = 0;
        if (media.GetField(lxd::fld::ID, type) == 0) m_largestType = std::max(m_largestType, type);
    }
    m_idLists.assign(std::size_t(m_largestType) + 1, {});
    return true;
}

bool LxdQryHandlerMedia::AddDocument(LxdDO& object) {
    auto* media = dynamic_cast<LxdMediaDO*>(&object);
    if (!media) return false;
    // A type the "MEDIA" table has no row for cannot be listed: the object stays out.
    const int type = media->GetMediaType();
    if (type < 0 || std::size_t(type) >= m_idLists.size()) return true;
    std::vector<DWORD>& list = m_idLists[std::size_t(type)];
    const DWORD key = KeyOf(*media);
    if (std::find(list.begin(), list.end(), key) != list.end()) return true;
    list.push_back(key);
    if (m_table && m_table->Find(std::uint32_t(media->GetIDasDWORD()), lxd::tag::ID, true) == 0) {
        m_table->SetField(lxd::fld::DUPLICAT, kFirstOccurrence);
        m_table->WriteRec();
    }
    return true;
}

bool LxdQryHandlerMedia::EndUpdate(bool) {
    if (!m_mediaTable) return false;
    LxdTable& media = *m_mediaTable;
    for (DWORD type = 1; type <= m_largestType && type < m_idLists.size(); ++type) {
        if (media.Find(std::uint32_t(type), lxd::tag::ID, true) != 0) continue;
        const std::vector<DWORD>& keys = m_idLists[type];
        const std::string bytes = PackedKeys(keys);
        media.SetField(lxd::fld::IDLIST, bytes.data(), std::uint32_t(bytes.size()));
        media.SetField(lxd::fld::COUNT, DWORD(keys.size()));
        media.WriteRec();
    }
    m_idLists.clear();
    media.FlushFile();
    m_mediaTable.reset();
    return true;
}

bool LxdQryHandlerMedia::RunQuery(LxdQryPacket& packet) {
    // Each query builds its result list afresh.
    if (!Open()) return false;
    std::set<DWORD> asked;
    for (LxdQryData* item = packet.GetFirst(); item; item = packet.GetNext()) {
        // Only a media type value names a type; any other item brings nothing.
        auto* value = dynamic_cast<LxdQryIDDO*>(item->GetQryDO());
        if (!value) continue;
        const DWORD type = value->GetQueryID();
        // The merged list does not skip duplicates: a type asked again would list its objects twice.
        if (!asked.insert(type).second) continue;
        std::vector<DWORD> keys;
        if (m_mediaTable->Find(std::uint32_t(type), lxd::tag::ID, true) == 0) keys = StoredKeys(*m_mediaTable);
        auto ids = std::make_unique<DWORD[]>(keys.size());
        std::copy(keys.begin(), keys.end(), ids.get());

        auto supplier = std::make_unique<LxdMediaIDListDS>(kResultKind);
        supplier->SetInitPointer(m_book);
        supplier->SetBookID(m_book ? m_book->GetID() : nullptr);
        supplier->SetTable(m_book ? m_book->GetTreeTable(true) : nullptr, LXD_DO_NONE);
        supplier->SetTag(kMediaTable);
        supplier->SetSortingOrder(packet.GetSortingOrder());
        supplier->SetMediaKind(static_cast<BYTE>(type & 0xFF));
        supplier->SetIdList(DWORD(keys.size()), ids.release());
        m_results->AddDataSupplier(supplier.release());
    }
    return true;
}

bool LxdQryHandlerMedia::FreeQuery() {
    m_results.reset();
    m_mediaTable.reset();
    return true;
}

LxdDO* LxdQryHandlerMedia::GetFirstResult(BYTE& score) {
    score = 0;
    return m_results ? m_results->GetStart() : nullptr;
}

LxdDO* LxdQryHandlerMedia::GetNextResult(BYTE& score) {
    score = 0;
    // The merged list keeps its own place and does not read the object passed in.
    LxdQryIDDO unused;
    return m_results ? m_results->GetNext(unused) : nullptr;
}

LxdDO* LxdQryHandlerMedia::GetPreviousResult(BYTE& score) {
    score = 0;
    LxdQryIDDO unused;
    return m_results ? m_results->GetPrevious(unused) : nullptr;
}

LxdDO* LxdQryHandlerMedia::GetLastResult(BYTE& score) {
    score = 0;
    return m_results ? m_results->GetEnd() : nullptr;
}

LxdDO* LxdQryHandlerMedia::GetResult(std::int32_t n, BYTE& score) {
    score = 0;
    return m_results ? m_results->GetByNumber(n) : nullptr;
}

DWORD LxdQryHandlerMedia::GetNumOfResults(DWORD& done, DWORD& progress) {
    if (!m_results) return done = progress = 0;
    return m_results->GetNumOfResults(done, progress);
}

DWORD LxdQryHandlerMedia::GetPosition() { return m_results ? m_results->GetPosition() : 0; }

LxdDO* LxdQryHandlerMedia::GetByString(const std::wstring& text, DWORD low, DWORD high, bool toEnd, BYTE& score) {
    score = 0;
    return m_results ? m_results->GetByString(text, low, high, toEnd) : nullptr;
}

LxdDO* LxdQryHandlerMedia::ResultOfLastIteration(LxdListDS::eIterationResult result, LxdDO* object) {
    return m_results ? m_results->ResultOfLastIteration(result, object) : nullptr;
}

bool LxdQryHandlerMedia::SupportsIterating() { return m_results && m_results->SupportsIterating(); }

LxdDO* LxdQryHandlerMedia::DoIteration() { return m_results ? m_results->DoIteration() : nullptr; }
