// A damaged .cdx gives errors, never a crash or an endless loop; the table still opens without
// its index, and the index is rebuilt from the data.
#include <gtest/gtest.h>

#include <filesystem>

#include "index_fixture.h"
#include "platform/xbase/src/cdx_file.h"
#include "platform/xbase/src/cdx_format.h"
#include "platform/xbase/src/index_internal.h"

using namespace ixtest;
namespace cdx = xbase_internal::cdx;

namespace {

const std::vector<Tag>& TagsOf() {
    static const std::vector<Tag> tags = {{"ID", "ID", nullptr, XB_UNIQUE}, {"NAME", "UPPER(NAME)"}};
    return tags;
}

std::uint32_t RootOf(const std::string& cdxPath, std::uint32_t header) {
    std::string error;
    auto file = cdx::File::Open(cdxPath, true, error);
    cdx::Header h;
    EXPECT_EQ(file->Read([&] { return file->ReadHeader(header, h); }), 0);
    return h.root;
}

std::string Le32(std::uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// Everything a user of the table does, each with a result and none without end.
void UseEverything(DATA4* d) {
    for (TAG4* tag = d4tagNext(d, nullptr); tag; tag = d4tagNext(d, tag)) {
        d4tagSelect(d, tag);
        int steps = 0;
        for (int rc = d4top(d); rc == 0 && steps < 5000; rc = d4skip(d, 1)) ++steps;
        EXPECT_LT(steps, 5000);
        steps = 0;
        for (int rc = d4bottom(d); rc == 0 && steps < 5000; rc = d4skip(d, -1)) ++steps;
        EXPECT_LT(steps, 5000);
        d4seekN(d, Be32(77).data(), 4);
        d4seek(d, "N1");
        d4seekNext(d, "N1");
        d4position(d);
        d4positionSet(d, 0.5);
        d4tagEntryCount(d);
    }
    d4tagSelect(d, nullptr);
    d4appendStart(d, 0);
    d4blank(d);
    d4append(d);
    if (d4go(d, 1) == 0) {
        d4delete(d);
        d4write(d, 1);
    }
}

// The table of these tests: 600 records, a unique tag on the id and one on the name.
void MakeTable(Engine& e, const std::string& path) {
    DATA4* d = Create(e, path, {{"ID", 'C', 4}, {"NAME", 'C', 30}}, TagsOf());
    ASSERT_NE(d, nullptr);
    for (std::uint32_t i = 1; i <= 600; ++i) Append(d, {{"ID", Be32(i)}, {"NAME", "n" + std::to_string(i)}});
    ASSERT_EQ(d4close(d), 0);
}

} // namespace

TEST(IndexDamageTest, DamagedIndexesAreRefusedCleanlyAndRebuiltFromTheData) {
    lxdtest::TempDir dir;
    Engine e;
    const std::string path = dir.str() + "/t";
    MakeTable(e, path);
    const std::string cdxPath = path + ".cdx";
    const std::string good = xbtest::ReadFile(cdxPath);
    const std::uint32_t idRoot = RootOf(cdxPath, cdx::kHeaderSize);
    const std::uint32_t nameRoot = RootOf(cdxPath, 2 * cdx::kHeaderSize);
    struct Case {
        const char* what;
        std::uint32_t at;
        std::string bytes;
        bool opens; // found at open, or only once the damaged part is used
    } cases[] = {
        {"truncated to part of its header", 0, "", false},
        {"not a compact index", 14, std::string(1, '\0'), false},
        {"directory root outside the file", 0, Le32(0x7FFFF000), false},
        {"tag root outside the file", cdx::kHeaderSize, Le32(0x7FFFF000), true},
        {"tag key length other than its expression's", cdx::kHeaderSize + 12, std::string("\x05\x00", 2), false},
        {"expression not understood", cdx::kHeaderSize + 512, std::string("NO SUCH", 8), false},
        {"interior node is its own child", idRoot + 12 + 4 + 4, std::string({char(idRoot >> 24), char(idRoot >> 16), char(idRoot >> 8), char(idRoot)}), true},
        {"leaf keys past the node", nameRoot, std::string("\x02\x00\xff\x01", 4), true},
        {"node attributes", nameRoot, std::string("\x09\x00", 2), true},
        {"zeros", 0, std::string(4096, '\0'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        if (c.bytes.empty())
            bytes.resize(600);
        else
            bytes.replace(c.at, c.bytes.size(), c.bytes);
        xbtest::WriteFile(cdxPath, bytes);

        error4set(&e.c4, 0);
        e.c4.autoOpen = 1;
        DATA4* d = e.Open(path);
        if (c.opens) {
            EXPECT_NE(d, nullptr);
        } else {
            EXPECT_EQ(d, nullptr);
            EXPECT_NE(error4code(&e.c4), 0);
            EXPECT_NE(xbase_internal::IndexLastMessage().find(".cdx"), std::string::npos)
                << xbase_internal::IndexLastMessage();
        }
        if (d) {
            UseEverything(d);
            d4close(d);
        }

        // Without its index the table opens, and the index is made again from the records.
        e.c4.autoOpen = 0;
        d = e.Open(path);
        ASSERT_NE(d, nullptr);
        std::filesystem::remove(cdxPath);
        ASSERT_NE(i4create(d, nullptr, TagInfoOf(TagsOf()).data()), nullptr) << error4code(&e.c4);
        ExpectSound(path);
        const auto records = static_cast<std::size_t>(d4recCount(d));
        EXPECT_EQ(Walk(d, d4tag(d, "NAME")).size(), records);
        d4tagSelect(d, d4tag(d, "ID"));
        EXPECT_EQ(d4seekN(d, Be32(77).data(), 4), XB_OK);
        ASSERT_EQ(d4close(d), 0);
        // Back to the sound file for the next case.
        xbtest::WriteFile(cdxPath, good);
        e.c4.autoOpen = 1;
    }
}

TEST(IndexDamageTest, AWritableHandleRebuildsATagItFindsDamaged) {
    lxdtest::TempDir dir;
    Engine e;
    const std::string path = dir.str() + "/t";
    MakeTable(e, path);
    const std::string cdxPath = path + ".cdx";
    std::string bytes = xbtest::ReadFile(cdxPath);
    bytes.replace(RootOf(cdxPath, 2 * cdx::kHeaderSize), 2, std::string("\x09\x00", 2));
    xbtest::WriteFile(cdxPath, bytes);

    // A reader cannot mend it: the tag refuses every time, record order works.
    Engine reader;
    reader.c4.readOnly = 1;
    DATA4* r = reader.Open(path);
    ASSERT_NE(r, nullptr);
    d4tagSelect(r, d4tag(r, "NAME"));
    EXPECT_EQ(d4top(r), XB_ERR_INDEX);
    EXPECT_EQ(d4top(r), XB_ERR_INDEX);
    d4tagSelect(r, nullptr);
    EXPECT_EQ(d4top(r), 0);

    // A handle that may write reports the damage once; the next operation finds the tags
    // rebuilt from the records, for itself and for the reader.
    DATA4* d = e.Open(path);
    ASSERT_NE(d, nullptr);
    d4tagSelect(d, d4tag(d, "NAME"));
    EXPECT_EQ(d4top(d), XB_ERR_INDEX);
    EXPECT_EQ(Walk(d, d4tag(d, "NAME")).size(), 600u);
    ExpectSound(path);
    EXPECT_EQ(Walk(r, d4tag(r, "NAME")).size(), 600u);
    ASSERT_EQ(d4close(d), 0);
    ASSERT_EQ(d4close(r), 0);
}
