// Date conversion with a picture into CCYYMMDD.
#include <gtest/gtest.h>

#include <string>
#include <xbase/engine.h>

TEST(XbaseDate, PicturesGiveCenturyYearMonthDay) {
    struct Case {
        const char* value;
        const char* picture;
        const char* result; // null: invalid
    } cases[] = {
        {"20240229", "CCYYMMDD", "20240229"},
        {"29.02.2024", "DD.MM.CCYY", "20240229"},
        {"12/31/1999", "MM/DD/YYYY", "19991231"},
        {"03/04/07", "MM/DD/YY", "20070304"},
        {"03/04/87", "MM/DD/YY", "19870304"},
        {"Feb 05, 2004", "MMM DD, CCYY", "20040205"},
        {"september 9 1990", "MMMMMMMMM D YYYY", "19900909"},
        {"Sept 09 1990", "MMMM DD YYYY", "19900909"},
        {"xyz 05, 2004", "MMM DD, CCYY", nullptr},
        {"20230229", "CCYYMMDD", nullptr},
        {"20241301", "CCYYMMDD", nullptr},
        {"2024", "CCYYMMDD", nullptr},
    };
    for (const Case& c : cases) {
        char out[8];
        int rc = date4init(out, c.value, c.picture);
        if (c.result) {
            EXPECT_EQ(rc, 0) << c.value;
            EXPECT_EQ(std::string(out, 8), c.result) << c.value;
        } else {
            EXPECT_EQ(rc, -1) << c.value;
            EXPECT_EQ(std::string(out, 8), "        ") << c.value;
        }
    }
}

TEST(XbaseDate, WithoutPictureTheFirstEightCharactersAreTaken) {
    char out[8];
    EXPECT_EQ(date4init(out, "19991231 and more", nullptr), 0);
    EXPECT_EQ(std::string(out, 8), "19991231");
    EXPECT_EQ(date4init(out, "1999", nullptr), 0);
    EXPECT_EQ(std::string(out, 8), "1999    ");
}
