// Fractional positions: for every entry n of N, setting (n - 1) / N lands on entry n and the
// position read back, as a list counts it (int(N * f + 1), within 1..N), gives n again.
#include <gtest/gtest.h>

#include <cmath>

#include "index_fixture.h"

using namespace ixtest;

namespace {

std::int32_t Counted(double fraction, std::int32_t n) {
    auto k = static_cast<std::int32_t>(n * fraction + 1.0);
    return std::clamp<std::int32_t>(k, 1, n);
}

void ExpectExact(DATA4* d, TAG4* tag, const char* what) {
    const std::vector<std::int32_t> order = Walk(d, tag); // also selects the tag
    const auto n = static_cast<std::int32_t>(order.size());
    ASSERT_EQ(d4tagEntryCount(d), n) << what;
    for (std::int32_t k = 1; k <= n; ++k) {
        ASSERT_EQ(d4positionSet(d, double(k - 1) / n), 0) << what << " entry " << k;
        ASSERT_EQ(d4recNo(d), order[k - 1]) << what << " entry " << k << " of " << n;
        ASSERT_EQ(Counted(d4position(d), n), k) << what << " entry " << k << " of " << n;
    }
    if (n > 0) {
        ASSERT_EQ(d4positionSet(d, 1.0), 0);
        EXPECT_EQ(d4recNo(d), order.back()) << what;
        EXPECT_DOUBLE_EQ(d4position(d), n > 1 ? 1.0 : 0.0) << what;
        ASSERT_EQ(d4positionSet(d, 0.0), 0);
        EXPECT_EQ(d4recNo(d), order.front()) << what;
    } else {
        EXPECT_EQ(d4positionSet(d, 0.5), XB_EOF) << what;
    }
}

} // namespace

TEST(PositionTest, EveryEntryIsReachedAndReadBackExactly) {
    for (std::int32_t size : {0, 1, 2, 3, 7, 10, 99, 1000}) {
        SCOPED_TRACE("records " + std::to_string(size));
        lxdtest::TempDir dir;
        Engine e;
        DATA4* d = Create(e, dir.str() + "/list", {{"ID", 'C', 4}, {"NAME", 'C', 30}},
                          {{"NAME", "UPPER(NAME)"},
                           {"LIVE", "ID", ".NOT. DELETED()"},
                           {"DESC", "NAME", nullptr, 0, XB_DESCENDING}});
        ASSERT_NE(d, nullptr);
        for (std::int32_t i = 0; i < size; ++i)
            Append(d, {{"ID", Be32(static_cast<std::uint32_t>(i * 7919 % 1009))}, {"NAME", "n" + std::to_string(i * 31 % 97)}});
        // Every third record marked: still entries of unfiltered tags and of record order.
        for (std::int32_t r = 3; r <= size; r += 3) {
            ASSERT_EQ(d4go(d, r), 0);
            ASSERT_EQ(d4delete(d), 0);
            ASSERT_EQ(d4write(d, r), 0);
        }
        for (const char* tag : {"NAME", "LIVE", "DESC"}) ExpectExact(d, d4tag(d, tag), tag);
        ExpectExact(d, nullptr, "record order");
        d4close(d);
    }
}
