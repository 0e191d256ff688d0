#include "lxu/rcstring.h"

#include "lxu/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

TEST(MessageTexts, ReaderSkipsCommentsAndMalformedLines) {
    std::istringstream in("# comment\r\n"
                          "\r\n"
                          "45\tEmpty name or value in the entry %1\r\n"
                          "155\tCancelled\n"
                          "12x\tbad code\n"
                          "\tno code\n"
                          "77 no tab\n"
                          "9\tfirst\n"
                          "9\tsecond\twith a tab\n"
                          "10\t\n");
    auto texts = lxu::ReadMessageTexts(in);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[45], "Empty name or value in the entry %1");
    EXPECT_EQ(texts[155], "Cancelled");
    EXPECT_EQ(texts[9], "second\twith a tab");
    EXPECT_EQ(texts[10], "");
}

TEST(MessageTexts, ShippedFileIsWellFormed) {
    std::ifstream in(lxu::ConfigFile("messages.txt"), std::ios::binary);
    ASSERT_TRUE(in) << lxu::ConfigFile("messages.txt");
    std::string line;
    std::size_t messageLines = 0;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') ++messageLines;
    in.clear();
    in.seekg(0);
    auto texts = lxu::ReadMessageTexts(in);
    EXPECT_EQ(texts.size(), messageLines) << "every message line parses and no code repeats";
    for (const auto& [code, text] : texts)
        EXPECT_FALSE(text.empty()) << code;
}

TEST(MessageTexts, CodesThePagesAndCompilersUseHaveTexts) {
    for (int code : {0,   30,  31,  45,  142, 144, 146, 155, 177, 178, 179, 180, 181, 182,
                     183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 210, 235, 236})
        EXPECT_FALSE(LxuRCString::GetString(eLQMessage{code}).empty()) << code;
    EXPECT_EQ(LxuRCString::GetString(eLQMessage{155}), "Cancelled by the user.");
    EXPECT_EQ(LxuRCString::GetString(eLQMessage{9999}), "");
    EXPECT_EQ(LxuRCString::GetString(eLQMessage{-1}), "");
}
