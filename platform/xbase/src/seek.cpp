// Seeks on the selected tag: prefix matches, continuing over duplicates, and the soft position
// after a miss.
#include <cstring>

#include "index_internal.h"

using namespace xbase_internal;

namespace {

// The sought bytes as the tag compares them: no longer than its keys, folded when general.
std::string SoughtKey(const TAG4& tag, const char* key, int len) {
    std::string sought(key, static_cast<std::size_t>(len));
    if (sought.size() > tag.KeyLength()) sought.resize(tag.KeyLength());
    if (tag.General()) FoldKey(sought);
    return sought;
}

bool Matches(const cdx::Entry& e, const std::string& sought) { return e.key.compare(0, sought.size(), sought) == 0; }

// Stands on `e` (or past the end for kEnd) and gives the seek's result for it.
int Land(DATA4* d, TAG4& tag, int rc, const cdx::Entry& e, const std::string& sought) {
    if (rc == cdx::kEnd) {
        SetEofPosition(d);
        return XB_EOF;
    }
    if (rc != cdx::kOk) return TreeFail(tag, rc);
    if (int go = StandOn(d, tag, e); go != XB_OK) return go;
    return Matches(e, sought) ? XB_OK : XB_AFTER;
}

int Begin(DATA4* d, const char* key, int len, TAG4*& tag) {
    if (!d) return XB_ERR_PARAM;
    tag = d->selectedTag;
    if (!tag || !key || len < 0) return SetError(d->c4, XB_ERR_PARAM);
    if (int rc = CheckTag(tag); rc != XB_OK) return rc;
    return FlushRecord(d);
}

int Seek(DATA4* d, const char* key, int len) {
    TAG4* tag = nullptr;
    if (int rc = Begin(d, key, len, tag); rc != XB_OK) return rc;
    const std::string sought = SoughtKey(*tag, key, len);
    cdx::Entry e;
    // The first entry in tag order not less than the sought bytes: for a descending tag, the
    // greatest entry not above them.
    const int rc = tag->Descending() ? tag->tree->LastNotAbove(sought, e, &tag->cursor)
                                     : tag->tree->FirstNotBelow(sought, e, &tag->cursor);
    return Land(d, *tag, rc, e, sought);
}

int SeekNext(DATA4* d, const char* key, int len) {
    TAG4* tag = nullptr;
    if (int rc = Begin(d, key, len, tag); rc != XB_OK) return rc;
    const std::string sought = SoughtKey(*tag, key, len);
    cdx::Entry at;
    if (!CurrentPosition(d, *tag, at) || !Matches(at, sought)) return Seek(d, key, len);
    // Stepping from the current record's own place always moves on, so that walks over
    // duplicates (and past marked records) end.
    cdx::Entry next;
    const int rc = TagStep(*tag, at, true, next);
    return Land(d, *tag, rc, next, sought);
}

} // namespace

int d4seek(DATA4* d, const char* key) { return Seek(d, key, key ? static_cast<int>(std::strlen(key)) : 0); }

int d4seekN(DATA4* d, const char* key, int len) { return Seek(d, key, len); }

int d4seekNext(DATA4* d, const char* key) { return SeekNext(d, key, key ? static_cast<int>(std::strlen(key)) : 0); }

int d4seekNextN(DATA4* d, const char* key, int len) { return SeekNext(d, key, len); }
