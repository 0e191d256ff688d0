// The manifest's items and the spine's reading order from their sections' markup, and the
// cursors the OEB import walks them with.
#include "LxdOebPackageManifest.h"
#include "LxdOebPackageSpine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds section markup as plain strings to the manifest and spine readers and checks both the
// parsed entries and the cursor that walks them. A manifest has a current item, set by Load and
// moved by GoToItem and FindItem; a null pointer means there is none. A spine is consumed front to
// back with NextIdRef, which gives an empty string once it is used up. Load has to come before any
// lookup, and Clear returns either object to its empty state.
struct ItemCase {
    const char* what;
    std::wstring markup;
    std::vector<std::vector<std::wstring>> items; // id, href, media type
};

// Each row pairs markup with the items it must give. Attributes count by position as well as by
// name: in the row with x, href, media-type and id, the id is the fourth attribute, so it stays
// empty while href and media type are taken.
TEST(OebPackageManifest, ItemsFromTheMarkup) {
    const ItemCase cases[] = {
        {"attributes in any order", L"<item href=\"a.html\" id=\"a\" media-type=\"text/x-oeb1-document\"/>",
         {{L"a", L"a.html", L"text/x-oeb1-document"}}},
        {"single quotes", L"<item id='a' href='a b.html' media-type='t'/>", {{L"a", L"a b.html", L"t"}}},
        {"only the first three attributes", L"<item x=\"1\" href=\"a.html\" media-type=\"t\" id=\"a\"/>",
         {{L"", L"a.html", L"t"}}},
        {"unknown names ignored", L"<item ID=\"a\" href=\"h\" fallback=\"f\"/>", {{L"", L"h", L""}}},
        {"an item without attributes is skipped", L"<item/><item id=\"b\"/>", {{L"b", L"", L""}}},
        {"items in comments are not items", L"<!-- <item id=\"x\"/> --><item id=\"a\"></item>", {{L"a", L"", L""}}},
        {"itemrefs are not items", L"<itemref idref=\"x\"/><items id=\"y\"/><item id=\"a\"/>", {{L"a", L"", L""}}},
        {"file order", L"<item id=\"1\"/>\n  <item id=\"2\"/>\n<group><item id=\"3\"/></group>",
         {{L"1", L"", L""}, {L"2", L"", L""}, {L"3", L"", L""}}},
        {"entities decoded in values", L"<item id=\"a\" href=\"a&amp;b.html\"/>", {{L"a", L"a&b.html", L""}}},
        {"empty manifest", L"", {}},
        {"not markup at all", L"id=\"a\" /> <", {}},
    };
    for (const ItemCase& c : cases) {
        LxdOebPackageManifest manifest;
        // Load reports success even for an empty section or text that is no markup; such input
        // shows only as a count of 0.
        EXPECT_TRUE(manifest.Load(c.markup)) << c.what;
        // Fatal on a mismatch, because the checks below index the expected items by the same
        // positions.
        ASSERT_EQ(c.items.size(), manifest.GetItemCount()) << c.what;
        // Load leaves the cursor on the first item.
        if (c.items.empty()) {
            EXPECT_EQ(nullptr, manifest.m_currentItem) << c.what;
        } else {
            // Fatal, since the next line reads through the pointer.
            ASSERT_NE(nullptr, manifest.m_currentItem) << c.what;
            EXPECT_EQ(c.items[0][0], manifest.m_currentItem->m_id) << c.what;
        }
        for (std::uint32_t i = 0; i < c.items.size(); ++i) {
            ASSERT_TRUE(manifest.GoToItem(i)) << c.what;
            EXPECT_EQ(c.items[i][0], manifest.m_currentItem->m_id) << c.what << " " << i;
            EXPECT_EQ(c.items[i][1], manifest.m_currentItem->m_href) << c.what << " " << i;
            EXPECT_EQ(c.items[i][2], manifest.m_currentItem->m_mediaType) << c.what << " " << i;
            // Both fields start unset; loading only fills the three strings.
            EXPECT_FALSE(manifest.m_currentItem->m_object);
            EXPECT_FALSE(manifest.m_currentItem->m_used);
        }
    }
}

// The flag of FindItem chooses the key: true compares the id, false the href. A hit moves both
// m_currentItem and m_cursorIndex, so the two have to agree after each step.
TEST(OebPackageManifest, CursorFindAndGoTo) {
    LxdOebPackageManifest manifest;
    EXPECT_EQ(nullptr, manifest.m_currentItem);
    manifest.Load(L"<item id=\"a\" href=\"a.html\"/><item id=\"b\" href=\"b.html\"/><item id=\"c\" href=\"c.html\"/>");
    ASSERT_NE(nullptr, manifest.m_currentItem);
    EXPECT_EQ(L"a", manifest.m_currentItem->m_id);
    EXPECT_EQ(0u, manifest.m_cursorIndex);

    EXPECT_TRUE(manifest.FindItem(L"c.html", false));
    EXPECT_EQ(L"c", manifest.m_currentItem->m_id);
    EXPECT_EQ(2u, manifest.m_cursorIndex);
    EXPECT_TRUE(manifest.FindItem(L"b", true));
    EXPECT_EQ(L"b.html", manifest.m_currentItem->m_href);
    EXPECT_EQ(1u, manifest.m_cursorIndex);
    EXPECT_FALSE(manifest.FindItem(L"B", true)) << "keys compare exactly";
    EXPECT_FALSE(manifest.FindItem(L"b", false)) << "an id is no href";

    EXPECT_TRUE(manifest.GoToItem(0));
    EXPECT_EQ(L"a", manifest.m_currentItem->m_id);
    // Three items have indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(manifest.GoToItem(3));
    EXPECT_EQ(L"a", manifest.m_currentItem->m_id) << "a failed move leaves the cursor";

    manifest.Clear();
    EXPECT_EQ(0u, manifest.GetItemCount());
    EXPECT_EQ(nullptr, manifest.m_currentItem);
    EXPECT_FALSE(manifest.GoToItem(0));
    EXPECT_FALSE(manifest.FindItem(L"a", true));
}

// An itemref gives the value of its first attribute, whatever that is called: linear='no' before
// idref="x" gives "no". One without attributes still takes a place as an empty string, unlike an
// item of the manifest, which is skipped.
TEST(OebPackageSpine, ReadingOrderFromTheMarkup) {
    const std::pair<std::wstring, std::vector<std::wstring>> cases[] = {
        {L"<itemref idref=\"a\"/><itemref foo=\"b\"/><itemref/>", {L"a", L"b", L""}},
        {L"<itemref linear='no' idref=\"x\"/>", {L"no"}},
        {L"<!-- <itemref idref=\"x\"/> --><item id=\"y\"/><itemref idref=\"z\"></itemref>", {L"z"}},
        {L"", {}},
    };
    for (const auto& [markup, expected] : cases) {
        LxdOebPackageSpine spine;
        EXPECT_TRUE(spine.Load(markup));
        EXPECT_EQ(expected, spine.GetIdRefs());
        for (const std::wstring& idref : expected) EXPECT_EQ(idref, spine.NextIdRef());
        // The end is an empty string and stays so on further calls. As an entry can be empty too,
        // GetIdRefs is what tells the two apart.
        EXPECT_EQ(L"", spine.NextIdRef()) << "after the last";
        EXPECT_EQ(L"", spine.NextIdRef());
    }
    LxdOebPackageSpine spine;
    spine.Load(L"<itemref idref=\"a\"/>");
    spine.Clear();
    EXPECT_TRUE(spine.GetIdRefs().empty());
    EXPECT_EQ(L"", spine.NextIdRef());
}

} // namespace
