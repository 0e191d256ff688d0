// The buffer entry points: what fits compresses and expands back exactly, and nothing that is not
// exactly one whole value of the stated length expands.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "module_fixture.h"

namespace {

using lxdtest::ArchiveModule;

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

std::string RecordText(std::size_t n) {
    std::string s;
    for (int i = 0; s.size() < n; ++i) s += "<p id=\"a" + std::to_string(i) + "\">Chapter text of the book.</p>\r\n";
    s.resize(n);
    return s;
}

TEST(ArchiveBufferEntries, CompressesWhatFitsAndExpandsExactly) {
    ArchiveModule m;
    ASSERT_TRUE(m.Loaded());
    auto compress = CX(m, cxBuf2BufCompress);
    auto expand = CX(m, cxBuf2BufExpand);
    ASSERT_GE(CX(m, cxBuf2BufInit)(), 0);

    struct Case {
        const char* what;
        std::string data;
        bool fits;
    } cases[] = {
        {"text", RecordText(20000), true},
        {"random", RandomBytes(4096, 7), false},
        {"one byte", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto n = static_cast<std::int32_t>(c.data.size());
        std::vector<char> packed(c.data.size());
        std::int32_t k = compress(c.data.data(), packed.data(), n);
        if (!c.fits) {
            EXPECT_EQ(k, cx::kDoesNotFit);
            continue;
        }
        ASSERT_GT(k, 0);
        ASSERT_LT(k, n);
        std::vector<char> back(c.data.size() + 16, '#');
        ASSERT_EQ(expand(packed.data(), back.data(), n, k), n);
        EXPECT_EQ(std::string(back.data(), c.data.size()), c.data);
        EXPECT_EQ(back[c.data.size()], '#') << "written past the stated length";
        // A stated length off by one either way, or the data cut short, is refused.
        EXPECT_LT(expand(packed.data(), back.data(), n - 1, k), 0);
        EXPECT_LT(expand(packed.data(), back.data(), n + 1, k), 0);
        EXPECT_LT(expand(packed.data(), back.data(), n, k - 1), 0);
    }
    CX(m, cxBuf2BufClose)();
}

TEST(ArchiveBufferEntries, ForeignBytesDoNotExpand) {
    ArchiveModule m;
    ASSERT_TRUE(m.Loaded());
    auto expand = CX(m, cxBuf2BufExpand);
    std::vector<char> out(1000);
    for (const std::string& bytes : {RandomBytes(64, 3), std::string(64, '\0'), std::string("\x28\xb5\x2f\xfd", 4)}) {
        EXPECT_LT(expand(bytes.data(), out.data(), 1000, static_cast<std::int32_t>(bytes.size())), 0);
    }
    EXPECT_LT(expand(nullptr, out.data(), 10, 10), 0);
    EXPECT_LT(expand("abc", out.data(), 0, 3), 0);
}

} // namespace
