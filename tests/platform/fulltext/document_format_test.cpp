// The packed lists of a document's values come back as they went in, and damaged ones stop short.
#include "document_format.h"

#include <gtest/gtest.h>

TEST(DocumentFormat, PackedListsRoundTripAndStopAtDamage) {
    const std::vector<std::uint32_t> positions{1, 7, 300000, 0xFFFFFFFFu};
    EXPECT_EQ(lxft::UnpackPositions(lxft::PackPositions(positions)), positions);
    EXPECT_EQ(lxft::UnpackPositions(lxft::PackPositions(positions).substr(0, 6)).size(), 1u);

    const std::vector<lxft::PositionedWord> words{{1, "Cats"}, {4, ""}, {9, std::string("a\0b", 3)}};
    const auto back = lxft::UnpackWords(lxft::PackWords(words));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].word, std::string("a\0b", 3));
    EXPECT_EQ(back[1].position, 4u);
    EXPECT_TRUE(lxft::UnpackWords(lxft::PackWords(words).substr(0, 14)).size() == 1u);
}
