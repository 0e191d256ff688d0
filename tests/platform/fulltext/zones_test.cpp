// Documents of the gateway's article form searched by zone, by group and by media, through the
// engine's table: the document words, the terms and the query translation working together.
#include <gtest/gtest.h>

#include "memory_gateway.h"

namespace {

using fttest::Engine;
using fttest::MemoryBook;

const char kSmith[] =
    "<HTML><HEAD><author>XXXSmithXXX;XXXJonesXXX</author><periodStart>2147483147M01D01</periodStart>"
    "<periodEnd>2147484847M12D31</periodEnd><MEDIA>XXX12XXX</MEDIA><ALLMEDIA>XXXtrueXXX</ALLMEDIA>"
    "<ST>Harbour Cats</ST></HEAD><BODY>Harbour Cats The cats sleep. Dogs bark at the harbour."
    "</BODY></HTML>";
const char kBrown[] =
    "<HTML><HEAD><author>XXXBrownXXX</author><MEDIA>XXX9XXX</MEDIA><ST>Market Dogs</ST></HEAD>"
    "<BODY>Market Dogs The cats and dogs sleep together in the market.</BODY></HTML>";

class Zones : public ::testing::Test {
protected:
    void SetUp() override {
        book.documents["0000000001ISBN"] = {"Harbour Cats", "12", kSmith};
        book.documents["0000000002ISBN"] = {"Market Dogs", "9", kBrown};
        collection = engine.Collection(engine.OpenSession(), engine.temp.path() / "book", VDK_CREATE, &book);
        context = engine.ContextOf(collection);
        ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000001ISBN", "0000000002ISBN"}), VDK_OK);
        ASSERT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    }

    Engine engine;
    MemoryBook book;
    VdkHandle collection = 0, context = 0;
};

TEST_F(Zones, QueriesMeetTheZonesAndGroupsOfIndexedArticles) {
    const std::vector<std::string> none, smith{"0000000001ISBN"}, brown{"0000000002ISBN"},
        both{"0000000001ISBN", "0000000002ISBN"};
    struct Case {
        const char* query;
        const std::vector<std::string>& found;
    } cases[] = {
        {"(XXXSmithXXX)<IN>AUTHOR", smith},
        {"(XXXSmitXXX)<IN>AUTHOR", none},
        {"(XXXjonesXXX)<IN>author", smith},
        {"XXX12XXX<IN>MEDIA", smith},
        {"(XXXtrueXXX<IN>ALLMEDIA)", smith},
        {"(<WORD>harbour)<IN>ST", smith},
        {"(<WORD>dogs)<IN>ST", brown},
        {"<SENTENCE>(<WORD>cats , <WORD>dogs)", brown},
        {"<SENTENCE>(<WORD>cats , <WORD>sleep)", both},
        {"((periodStart<=2147483647M01D01) <AND> (periodEnd>=2147483647M01D01))", smith},
        {"(<WORD>cats) <AND> <NOT> (XXX9XXX<IN>MEDIA)", smith},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.Find(context, collection, c.query, "TITLE asc", -1), c.found) << c.query;
}

TEST_F(Zones, MediaZoneWordsTakeNoPosition) {
    VdkHandle search = 0;
    ASSERT_EQ(engine.Find(context, collection, "(<WORD>harbour)", "TITLE asc", -1, nullptr, &search),
              std::vector<std::string>{"0000000001ISBN"});
    VdkDocRequest request{0, "0000000001ISBN"};
    VdkDocInfo* info = nullptr;
    ASSERT_EQ(engine.api.VdkGetDocInfo(context, &request, &info), VDK_OK);
    const std::uint32_t id = info->docId;
    engine.api.VdkFreeDocInfo(info);
    VdkWordPositions* positions = nullptr;
    ASSERT_EQ(engine.api.VdkReadWordPositions(search, id, &positions), VDK_OK);
    std::vector<std::uint32_t> numbers;
    for (const VdkHit* h = positions->first; h; h = h->next) numbers.push_back(h->wordNumber);
    engine.api.VdkCloseWordPositions(positions);
    // From n = 1: the two authors 2 and 3, the period's start and end 4 and 5, the MEDIA value
    // none, ALLMEDIA 6, the name 7 and 8; the body's "Harbour Cats The cats sleep" 9 to 13, the
    // full stop one break, "Dogs bark at the harbour" 15 to 19.
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{7, 9, 19}));
    engine.api.VdkFreeSearch(search);
}

} // namespace
