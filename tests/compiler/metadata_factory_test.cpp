// The factory's metadata readers: one per input form, none for other values.
#include "LxdFactory.h"
#include "LxdMetaData.h"

#include <gtest/gtest.h>

#include <memory>

TEST(LxdFactoryMetaData, NoReaderForAnUnknownInputForm) {
    for (int kind : {2, 7, -1}) EXPECT_EQ(nullptr, LxdFactory().CreateMetaData(eBCInputType{kind})) << kind;
}
