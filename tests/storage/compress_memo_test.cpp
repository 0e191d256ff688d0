// Memo values and buffers through both fronts: the value form, round trips, and refusal of
// values that are damaged, foreign or claim absurd lengths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "LxdCompress.h"

namespace {

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

std::string ArticleText(std::size_t n) {
    std::string s;
    for (int i = 0; s.size() < n; ++i) s += "<p class=\"body\">Paragraph " + std::to_string(i) + " of the article.</p>\r\n";
    s.resize(n);
    return s;
}

std::string BigEndian(std::uint32_t n) {
    return {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
}

struct Buffer {
    char* p = nullptr;
    ~Buffer() { delete[] p; }
};

// Both fronts behind one face, so that every case runs through each.
class Front {
public:
    virtual ~Front() = default;
    virtual bool Compress(char*& out, std::uint32_t& n, const char* in, std::uint32_t len) = 0;
    virtual bool Decompress(char*& out, std::uint32_t& n, const char* in, std::uint32_t len) = 0;
    virtual bool CompressBuf(char*& out, std::int32_t& n, const char* in, std::int32_t len) = 0;
    virtual bool Expand(char*& out, std::int32_t n, const char* in, std::int32_t len) = 0;
};

template <class C> class FrontOf : public Front {
public:
    bool Compress(char*& out, std::uint32_t& n, const char* in, std::uint32_t len) override {
        return c.CompressToMemory(out, n, in, len);
    }
    bool Decompress(char*& out, std::uint32_t& n, const char* in, std::uint32_t len) override {
        return c.DecompressFromMemory(out, n, in, len);
    }
    bool CompressBuf(char*& out, std::int32_t& n, const char* in, std::int32_t len) override {
        return c.CompressBuf2Buf(out, n, in, len);
    }
    bool Expand(char*& out, std::int32_t n, const char* in, std::int32_t len) override {
        return c.ExpandBuf2Buf(out, n, in, len);
    }
    C c;
};

class MemoValues : public ::testing::TestWithParam<bool> {
protected:
    MemoValues() {
        if (GetParam()) front = std::make_unique<FrontOf<LxdCompressThreadSafe>>();
        else front = std::make_unique<FrontOf<LxdCompress>>();
    }
    std::string Encode(const std::string& value) {
        Buffer b;
        std::uint32_t n = 0;
        EXPECT_TRUE(front->Compress(b.p, n, value.data(), std::uint32_t(value.size())));
        return b.p ? std::string(b.p, n) : std::string();
    }
    // Decodes a whole memo the way the table layer passes it: the length after the header.
    bool Decode(const std::string& memo, std::string& value, std::uint32_t dataLength) {
        Buffer b;
        std::uint32_t n = 12345;
        bool ok = front->Decompress(b.p, n, memo.data(), dataLength);
        value = b.p ? std::string(b.p, n) : std::string();
        if (!ok) {
            EXPECT_EQ(b.p, nullptr) << "a refused value hands out a buffer";
            EXPECT_EQ(n, 0u);
        }
        return ok;
    }
    std::unique_ptr<Front> front;
};

TEST_P(MemoValues, RoundTripsInTheValueForm) {
    struct Case {
        const char* what;
        std::string value;
        bool compressed;
    } cases[] = {
        {"article", ArticleText(20000), true},
        {"media", RandomBytes(5000, 1), false},
        {"one byte", "x", false},
        {"zeros inside", std::string("a\0b\0c", 5) + std::string(3000, '\0'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string memo = Encode(c.value);
        ASSERT_GE(memo.size(), 4u);
        if (c.compressed) {
            EXPECT_EQ(memo.substr(0, 4), BigEndian(std::uint32_t(c.value.size())));
            EXPECT_LT(memo.size(), c.value.size());
        } else {
            EXPECT_EQ(memo, BigEndian(0) + c.value);
        }
        std::string back;
        ASSERT_TRUE(Decode(memo, back, std::uint32_t(memo.size() - 4)));
        EXPECT_EQ(back, c.value);
    }
}

TEST_P(MemoValues, EmptyValues) {
    EXPECT_EQ(Encode(""), BigEndian(0));
    Buffer b;
    std::uint32_t n = 99;
    ASSERT_TRUE(front->Decompress(b.p, n, BigEndian(0).data(), 0));
    EXPECT_EQ(n, 0u);
    // The thread-safe front reads the header and hands out an empty buffer; the other gives none.
    EXPECT_EQ(b.p != nullptr, GetParam());
}

TEST_P(MemoValues, RefusesDamagedAndAbsurdValues) {
    const std::string text = ArticleText(20000);
    const std::string memo = Encode(text);
    const std::string data = memo.substr(4);
    const auto len = std::uint32_t(data.size());
    struct Case {
        const char* what;
        std::string memo;
        std::uint32_t dataLength;
    } cases[] = {
        {"header one short", BigEndian(std::uint32_t(text.size() - 1)) + data, len},
        {"header one long", BigEndian(std::uint32_t(text.size() + 1)) + data, len},
        {"header far beyond any memo", BigEndian(0x7FFFFFF0u) + data, len},
        {"header all ones", BigEndian(0xFFFFFFFFu) + data, len},
        {"data cut short", memo.substr(0, memo.size() - 10), len - 10},
        {"data of another kind", BigEndian(5000) + RandomBytes(300, 9), 300},
        {"memo of 2 bytes (length underflows)", std::string("\0\0", 2) + std::string(8, 'z'), 2u - 4u},
        {"memo of 3 bytes (length underflows)", std::string("\0\0\0", 3) + std::string(8, 'z'), 3u - 4u},
        {"stored value claiming 200 MB", BigEndian(0) + "abc", 200u << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string back;
        EXPECT_FALSE(Decode(c.memo, back, c.dataLength));
    }
}

TEST_P(MemoValues, BuffersRoundTripAndExpansionIsBounded) {
    Buffer untouched;
    untouched.p = nullptr;
    std::int32_t n = 77;
    ASSERT_TRUE(front->CompressBuf(untouched.p, n, nullptr, 10));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(untouched.p, nullptr);

    const std::string random = RandomBytes(3000, 5);
    Buffer r;
    ASSERT_TRUE(front->CompressBuf(r.p, n, random.data(), std::int32_t(random.size())));
    EXPECT_EQ(n, 0) << "incompressible data give no compressed form";

    const std::string text = ArticleText(50000);
    Buffer packed;
    ASSERT_TRUE(front->CompressBuf(packed.p, n, text.data(), std::int32_t(text.size())));
    ASSERT_GT(n, 0);
    Buffer back;
    ASSERT_TRUE(front->Expand(back.p, std::int32_t(text.size()), packed.p, n));
    EXPECT_EQ(std::string(back.p, text.size()), text);

    // A header smaller than the data it expands to (a foreign or damaged memo) must neither
    // write past the buffer nor pass as success.
    Buffer small;
    EXPECT_FALSE(front->Expand(small.p, 100, packed.p, n));
    EXPECT_EQ(small.p, nullptr);
    EXPECT_FALSE(front->Expand(small.p, 0, packed.p, n));
    EXPECT_FALSE(front->Expand(small.p, std::int32_t(text.size()), packed.p, 0));
}

INSTANTIATE_TEST_SUITE_P(Fronts, MemoValues, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ThreadSafe" : "Compressor"; });

TEST(MemoValuesAcrossFronts, EachReadsTheOthersValues) {
    LxdCompress loaded;
    LxdCompressThreadSafe free;
    const std::string text = ArticleText(7000);
    for (bool fromLoaded : {true, false}) {
        Buffer memo, back;
        std::uint32_t n = 0, m = 0;
        ASSERT_TRUE(fromLoaded ? loaded.CompressToMemory(memo.p, n, text.data(), std::uint32_t(text.size()))
                               : free.CompressToMemory(memo.p, n, text.data(), std::uint32_t(text.size())));
        ASSERT_TRUE(fromLoaded ? free.DecompressFromMemory(back.p, m, memo.p, n - 4)
                               : loaded.DecompressFromMemory(back.p, m, memo.p, n - 4));
        EXPECT_EQ(std::string(back.p, m), text);
    }
}

TEST(MemoValuesAcrossFronts, ThreadSafeFrontOnManyThreadsAtOnce) {
    const LxdCompressThreadSafe shared;
    std::vector<std::thread> threads;
    std::vector<int> failures(6, 0);
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 150; ++i) {
                const std::string value = ArticleText(500 + std::size_t((t * 150 + i) * 37 % 30000));
                Buffer memo, back;
                std::uint32_t n = 0, m = 0;
                if (!shared.CompressToMemory(memo.p, n, value.data(), std::uint32_t(value.size())) ||
                    !shared.DecompressFromMemory(back.p, m, memo.p, n - 4) || std::string(back.p, m) != value)
                    ++failures[std::size_t(t)];
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures, std::vector<int>(6, 0));
}

} // namespace

// A value written from a static object's destructor, after the thread's own objects were
// destroyed at exit (as a library ended at exit writes its books' records), still round-trips.
TEST(MemoValuesAcrossFronts, ThreadSafeFrontWorksFromDestructorsAtExit) {
    struct WritesAtExit {
        ~WritesAtExit() {
            LxdCompressThreadSafe front;
            const std::string text = ArticleText(5000);
            char* packed = nullptr;
            char* unpacked = nullptr;
            std::uint32_t packedLength = 0, unpackedLength = 0;
            const bool ok = front.CompressToMemory(packed, packedLength, text.data(), std::uint32_t(text.size())) &&
                            packedLength >= 4 && front.DecompressFromMemory(unpacked, unpackedLength, packed, packedLength - 4) &&
                            std::string(unpacked, unpackedLength) == text;
            delete[] packed;
            delete[] unpacked;
            std::_Exit(ok ? 0 : 3);
        }
    };
    EXPECT_EXIT(
        {
            LxdCompressThreadSafe front;
            const std::string text = ArticleText(5000);
            char* packed = nullptr;
            std::uint32_t length = 0;
            front.CompressToMemory(packed, length, text.data(), std::uint32_t(text.size()));
            delete[] packed;
            static WritesAtExit atExit;
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
