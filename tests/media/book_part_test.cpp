// The publishing tool's book part: a media object of media type 9 that keeps its kind of part.
#include <gtest/gtest.h>

#include <memory>

#include "LxdLkBookPartDO.h"

TEST(BookPart, KeepsItsPartThroughCopiesAndIsAlwaysOfType9) {
    LxdLkBookPartDO part(0xFFFFFFF0u);
    part.SetName(L"Index");
    part.SetMediaType(3);
    EXPECT_EQ(9, part.GetMediaType());
    EXPECT_EQ(0xFFFFFFF0u, part.GetBookPart());
    std::unique_ptr<LxdLkBookPartDO> clone(part.clone());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(0xFFFFFFF0u, clone->GetBookPart());
    EXPECT_EQ(L"Index", clone->GetName(0));
    LxdLkBookPartDO assigned(1);
    assigned = part;
    EXPECT_EQ(0xFFFFFFF0u, assigned.GetBookPart());
    std::int32_t length = 77;
    EXPECT_EQ(0, part.GetOffsetInPlainBuffer(&length));
    EXPECT_EQ(77, length) << "the argument is not touched";
}
