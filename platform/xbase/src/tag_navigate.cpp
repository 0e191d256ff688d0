// Moving through a table in the order of a tag: top, bottom and skip.
#include "index_hooks.h"
#include "index_internal.h"

namespace xbase_internal {

int TagEdge(TAG4& t, bool first, cdx::Entry& out) {
    return first != t.Descending() ? t.tree->First(out, &t.cursor) : t.tree->Last(out, &t.cursor);
}

int TagStep(TAG4& t, const cdx::Entry& at, bool forward, cdx::Entry& out) {
    return forward != t.Descending() ? t.tree->After(at, out, &t.cursor) : t.tree->Before(at, out, &t.cursor);
}

bool CurrentPosition(DATA4* d, const TAG4& t, cdx::Entry& out) {
    if (d->recNo < 1) return false;
    // Stepping from the tree's own entry always moves on, even where a damaged file holds
    // keys that are not the records' keys.
    if (t.lastStamp == t.index->file->Stamp() && t.last.recNo == static_cast<std::uint32_t>(d->recNo)) {
        out = t.last;
        return true;
    }
    // The record as the file holds it: another handle may have rewritten it since.
    std::vector<char> image(d->recordLen);
    const char* record = ReadRecordImage(d, d->recNo, image.data()) == XB_OK ? image.data() : d->record.data();
    out.key = TagKey(t, record);
    out.recNo = static_cast<std::uint32_t>(d->recNo);
    return true;
}

int StandOn(DATA4* d, TAG4& t, const cdx::Entry& e) {
    t.last = e;
    t.lastStamp = t.index->file->Stamp();
    return GoRecord(d, static_cast<std::int32_t>(e.recNo));
}

int TreeFail(TAG4& t, int status) {
    t.cursor.Clear();
    if (status >= 0) return XB_OK;
    const int rc = IndexFail(t.index->data, status, t.index->file->Error());
    if (status == cdx::kDamaged) LeaveForRepair(*t.index);
    return rc;
}

namespace {

int Prepare(DATA4* d, TAG4* tag) {
    if (!d || !tag || tag->index->data != d) return XB_ERR_PARAM;
    if (int rc = CheckTag(tag); rc != XB_OK) return rc;
    return FlushRecord(d);
}

int ToEdge(DATA4* d, TAG4* tag, bool top) {
    if (int rc = Prepare(d, tag); rc != XB_OK) return rc;
    cdx::Entry e;
    const int rc = TagEdge(*tag, top, e);
    if (rc == cdx::kEnd) {
        SetEofPosition(d);
        d->bof = true; // an empty order has neither a first nor a last record
        return XB_EOF;
    }
    if (rc != cdx::kOk) return TreeFail(*tag, rc);
    return StandOn(d, *tag, e);
}

} // namespace

int TagTop(DATA4* d, TAG4* tag) { return ToEdge(d, tag, true); }

int TagBottom(DATA4* d, TAG4* tag) { return ToEdge(d, tag, false); }

// Moves as the record order does: from past the end backwards, from no record forwards from
// the start; passing the start stands on the first entry with the flag set, passing the end
// stands past it.
int TagSkip(DATA4* d, TAG4* tag, long count) {
    if (int rc = Prepare(d, tag); rc != XB_OK) return rc;
    if (count == 0) return XB_OK;
    const bool forward = count > 0;
    unsigned long steps = forward ? static_cast<unsigned long>(count) : 0ul - static_cast<unsigned long>(count);
    auto pastEnd = [&] {
        SetEofPosition(d);
        return XB_EOF;
    };
    auto pastStart = [&]() -> int {
        cdx::Entry first;
        const int rc = TagEdge(*tag, true, first);
        if (rc == cdx::kEnd) {
            SetEofPosition(d);
            d->bof = true;
            return XB_EOF;
        }
        if (rc != cdx::kOk) return TreeFail(*tag, rc);
        if (int go = StandOn(d, *tag, first); go != XB_OK) return go;
        d->bof = true;
        return XB_BOF;
    };
    cdx::Entry at;
    if (!CurrentPosition(d, *tag, at)) {
        if (d->eof && forward) return pastEnd();
        if (!d->eof && !forward) return pastStart();
        const int rc = TagEdge(*tag, forward, at);
        if (rc == cdx::kEnd) return forward ? pastEnd() : pastStart();
        if (rc != cdx::kOk) return TreeFail(*tag, rc);
        --steps;
    }
    while (steps-- > 0) {
        cdx::Entry next;
        const int rc = TagStep(*tag, at, forward, next);
        if (rc == cdx::kEnd) return forward ? pastEnd() : pastStart();
        if (rc != cdx::kOk) return TreeFail(*tag, rc);
        at = std::move(next);
    }
    return StandOn(d, *tag, at);
}

} // namespace xbase_internal
