// Fractional positions in the selected order. Entry k of n sits at (k - 1) / (n - 1), and
// setting (k - 1) / n lands on entry k, so that a caller counting entries from 1 with either
// fraction gets back the entry it asked for.
#include <cmath>

#include "index_internal.h"

using namespace xbase_internal;

namespace {

// Entry (from 1) that a fraction names among n entries.
std::uint32_t RankOf(double fraction, std::uint32_t n) {
    if (!(fraction > 0.0)) return 1; // also for NaN
    if (fraction >= 1.0) return n;
    const double r = std::floor(fraction * n + 1e-9) + 1.0;
    return r >= n ? n : static_cast<std::uint32_t>(r);
}

double FractionOf(std::uint32_t rank, std::uint32_t n) {
    if (n <= 1 || rank <= 1) return 0.0;
    if (rank >= n) return 1.0;
    return static_cast<double>(rank - 1) / static_cast<double>(n - 1);
}

int Prepare(DATA4* d) {
    if (!d) return XB_ERR_PARAM;
    if (d->selectedTag)
        if (int rc = CheckTag(d->selectedTag); rc != XB_OK) return rc;
    return FlushRecord(d);
}

} // namespace

std::int32_t d4tagEntryCount(DATA4* d) {
    if (int rc = Prepare(d); rc != XB_OK) return rc;
    TAG4* tag = d->selectedTag;
    if (!tag) return HeaderRecordCount(d);
    std::uint32_t n = 0;
    if (int rc = tag->tree->Count(n); rc != cdx::kOk) return TreeFail(*tag, rc);
    return static_cast<std::int32_t>(n);
}

double d4position(DATA4* d) {
    if (Prepare(d) != XB_OK) return -1.0;
    if (d->eof) return 1.0;
    if (d->recNo < 1) return 0.0;
    TAG4* tag = d->selectedTag;
    if (!tag) return FractionOf(static_cast<std::uint32_t>(d->recNo), static_cast<std::uint32_t>(HeaderRecordCount(d)));
    cdx::Entry at;
    std::uint32_t n = 0, before = 0;
    if (!CurrentPosition(d, *tag, at)) return 0.0;
    if (int rc = tag->tree->Count(n); rc != cdx::kOk) {
        TreeFail(*tag, rc);
        return -1.0;
    }
    if (int rc = tag->tree->Rank(at, before); rc != cdx::kOk) {
        TreeFail(*tag, rc);
        return -1.0;
    }
    // Its rank in the tag's own order; a descending tag counts from the end of the tree.
    const std::uint32_t rank = tag->Descending() ? n - before : before + 1;
    return FractionOf(rank, n);
}

int d4positionSet(DATA4* d, double fraction) {
    if (int rc = Prepare(d); rc != XB_OK) return rc;
    TAG4* tag = d->selectedTag;
    if (!tag) {
        const std::int32_t n = HeaderRecordCount(d);
        if (n < 1) {
            SetEofPosition(d);
            return XB_EOF;
        }
        return GoRecord(d, static_cast<std::int32_t>(RankOf(fraction, static_cast<std::uint32_t>(n))));
    }
    std::uint32_t n = 0;
    if (int rc = tag->tree->Count(n); rc != cdx::kOk) return TreeFail(*tag, rc);
    if (n == 0) {
        SetEofPosition(d);
        return XB_EOF;
    }
    const std::uint32_t rank = RankOf(fraction, n);
    cdx::Entry e;
    const int rc = tag->tree->Select(tag->Descending() ? n - rank : rank - 1, e);
    if (rc != cdx::kOk) return rc == cdx::kEnd ? XB_EOF : TreeFail(*tag, rc);
    tag->cursor.Clear();
    return StandOn(d, *tag, e);
}
