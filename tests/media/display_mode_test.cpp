// The display mode's named values, the host's accessors as the shared library exports them, and
// the predicates the page code tests modes with.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LxdDisplayMode.h"
#include "LxdMediaDO.h"

namespace {

// Checks one hand-written table of display mode names against the list LxdDisplayModeNames returns
// and against the Get_ functions of the shared library. The first test walks both lists by
// position, so the table's order matters: single bits first, lowest bit first, then the
// combinations. The second looks each name up in the loaded library and calls what it finds. The
// last checks the mode an LxdMediaDO holds and the predicates on modes. A new mode needs its row
// at the same position as in the header's list.
struct Named {
    const char* name;
    DWORD value;
    // False means the library must not export a Get_ function for the name; DM_MARK_ADDITIONS is
    // the one such row.
    bool accessor;
    std::vector<const char*> bits; // for a combination, the single bits it is made of
};

// The values as the host knows them, written out independently of the header's list.
const std::vector<Named> kExpected = {
    {"DM_NO_INTERNAL_LINKS", 0x00000001, true, {}},
    {"DM_NO_EXTERNAL_LINKS", 0x00000002, true, {}},
    {"DM_SCREEN", 0x00000004, true, {}},
    {"DM_PRINTABLE_MEDIA", 0x00000008, true, {}},
    {"DM_UNPRINTABLE_MEDIA", 0x00000010, true, {}},
    {"DM_COPYRIGHT", 0x00000020, true, {}},
    {"DM_MARK_ADDITIONS", 0x00000040, false, {}},
    {"DM_MERGE_ONLY_CHILDREN", 0x00000080, true, {}},
    {"DM_HIGHLIGHT_QUERY_RESULTS", 0x00000100, true, {}},
    {"DM_ANNOTATIONS", 0x00000200, true, {}},
    {"DM_NO_MAIN_TITLE", 0x00000400, true, {}},
    {"DM_LINKS_TO_CHILDREN_HTML", 0x00000800, true, {}},
    {"DM_LINKS_TO_CHILDREN_MEDIA", 0x00001000, true, {}},
    {"DM_COPY_MEDIA_TO_SUBDIRS", 0x00002000, true, {}},
    {"DM_OVERWRITE_MEDIA_FILES", 0x00004000, true, {}},
    {"DM_NO_COMMENTS", 0x00008000, true, {}},
    {"DM_REPLACE_HYPERLINKS_WITH_FILES", 0x00010000, true, {}},
    {"DM_CREATE_FILE_PER_ARTICLE", 0x00020000, true, {}},
    {"DM_ANCHORS_FOR_CHILDREN", 0x00040000, true, {}},
    {"DM_DISABLE_MERGE", 0x00080000, true, {}},
    {"DM_OUTPUT_TO_WSTRING", 0x00100000, true, {}},
    {"DM_NO_IMAGES", 0x00200000, true, {}},
    {"DM_PRINT", 0x00400000, true, {}},
    {"DM_EXPORT", 0x00800000, true, {}},
    {"DM_ARTICLE", 0x01000000, true, {}},
    {"DM_BINDER", 0x02000000, true, {}},
    {"DM_REWRITE_HTML", 0x04000000, true, {}},
    {"DM_DOC", 0x08000000, true, {}},
    {"DM_ONLINE", 0x10000000, true, {}},
    {"DM_LEXI_KERN", 0x20000000, true, {}},
    {"DM_HTML_BODY_ONLY", 0x40000000, true, {}},
    {"DM_RELATIVE_PATH_TO_MEDIA", 0x80000000, true, {}},
    {"DM_ALL_MEDIA", 0x00000018, true, {"DM_PRINTABLE_MEDIA", "DM_UNPRINTABLE_MEDIA"}},
    {"DM_LINKS_TO_CHILDREN", 0x00001800, true, {"DM_LINKS_TO_CHILDREN_HTML", "DM_LINKS_TO_CHILDREN_MEDIA"}},
    {"DM_DISPLAY", 0x00041B3C, true,
     {"DM_SCREEN", "DM_PRINTABLE_MEDIA", "DM_UNPRINTABLE_MEDIA", "DM_COPYRIGHT", "DM_HIGHLIGHT_QUERY_RESULTS",
      "DM_ANNOTATIONS", "DM_LINKS_TO_CHILDREN_HTML", "DM_LINKS_TO_CHILDREN_MEDIA", "DM_ANCHORS_FOR_CHILDREN"}},
    {"DM_DISPLAY_READ_MODE", 0x0004033C, true,
     {"DM_SCREEN", "DM_PRINTABLE_MEDIA", "DM_UNPRINTABLE_MEDIA", "DM_COPYRIGHT", "DM_HIGHLIGHT_QUERY_RESULTS",
      "DM_ANNOTATIONS", "DM_ANCHORS_FOR_CHILDREN"}},
    {"DM_PRINT_ARTICLE_HTML", 0x01400228, true,
     {"DM_PRINTABLE_MEDIA", "DM_COPYRIGHT", "DM_ANNOTATIONS", "DM_PRINT", "DM_ARTICLE"}},
    {"DM_PRINT_ARTICLE_DOC", 0x09400228, true,
     {"DM_PRINTABLE_MEDIA", "DM_COPYRIGHT", "DM_ANNOTATIONS", "DM_PRINT", "DM_ARTICLE", "DM_DOC"}},
    {"DM_PRINT_BINDER_HTML", 0x02400688, true,
     {"DM_PRINTABLE_MEDIA", "DM_MERGE_ONLY_CHILDREN", "DM_ANNOTATIONS", "DM_NO_MAIN_TITLE", "DM_PRINT", "DM_BINDER"}},
    {"DM_PRINT_BINDER_DOC", 0x0A400688, true,
     {"DM_PRINTABLE_MEDIA", "DM_MERGE_ONLY_CHILDREN", "DM_ANNOTATIONS", "DM_NO_MAIN_TITLE", "DM_PRINT", "DM_BINDER",
      "DM_DOC"}},
    {"DM_EXPORT_ARTICLE_HTML", 0x01A48A21, true,
     {"DM_NO_INTERNAL_LINKS", "DM_COPYRIGHT", "DM_ANNOTATIONS", "DM_LINKS_TO_CHILDREN_HTML", "DM_NO_COMMENTS",
      "DM_ANCHORS_FOR_CHILDREN", "DM_NO_IMAGES", "DM_EXPORT", "DM_ARTICLE"}},
    {"DM_EXPORT_ARTICLE_DOC", 0x09A40A21, true,
     {"DM_NO_INTERNAL_LINKS", "DM_COPYRIGHT", "DM_ANNOTATIONS", "DM_LINKS_TO_CHILDREN_HTML",
      "DM_ANCHORS_FOR_CHILDREN", "DM_NO_IMAGES", "DM_EXPORT", "DM_ARTICLE", "DM_DOC"}},
    {"DM_EXPORT_ARTICLE_HANDHELD", 0x01B08221, true,
     {"DM_NO_INTERNAL_LINKS", "DM_COPYRIGHT", "DM_ANNOTATIONS", "DM_NO_COMMENTS", "DM_OUTPUT_TO_WSTRING",
      "DM_NO_IMAGES", "DM_EXPORT", "DM_ARTICLE"}},
    {"DM_EXPORT_BINDER_HTML", 0x02A48EA1, true,
     {"DM_NO_INTERNAL_LINKS", "DM_COPYRIGHT", "DM_MERGE_ONLY_CHILDREN", "DM_ANNOTATIONS", "DM_NO_MAIN_TITLE",
      "DM_LINKS_TO_CHILDREN_HTML", "DM_NO_COMMENTS", "DM_ANCHORS_FOR_CHILDREN", "DM_NO_IMAGES", "DM_EXPORT",
      "DM_BINDER"}},
    {"DM_EXPORT_BINDER_DOC", 0x0AA40E81, true,
     {"DM_NO_INTERNAL_LINKS", "DM_MERGE_ONLY_CHILDREN", "DM_ANNOTATIONS", "DM_NO_MAIN_TITLE",
      "DM_LINKS_TO_CHILDREN_HTML", "DM_ANCHORS_FOR_CHILDREN", "DM_NO_IMAGES", "DM_EXPORT", "DM_BINDER", "DM_DOC"}},
    {"DM_EXPORT_BINDER_HANDHELD", 0x02A48EA1, true,
     {"DM_NO_INTERNAL_LINKS", "DM_COPYRIGHT", "DM_MERGE_ONLY_CHILDREN", "DM_ANNOTATIONS", "DM_NO_MAIN_TITLE",
      "DM_LINKS_TO_CHILDREN_HTML", "DM_NO_COMMENTS", "DM_ANCHORS_FOR_CHILDREN", "DM_NO_IMAGES", "DM_EXPORT",
      "DM_BINDER"}},
    {"DM_READ_ARTICLE", 0x01048000, true, {"DM_NO_COMMENTS", "DM_ANCHORS_FOR_CHILDREN", "DM_ARTICLE"}},
    {"DM_READ_ARTICLE_DISPLAY", 0x01048804, true,
     {"DM_SCREEN", "DM_LINKS_TO_CHILDREN_HTML", "DM_NO_COMMENTS", "DM_ANCHORS_FOR_CHILDREN", "DM_ARTICLE"}},
    {"DM_ONLINE_COMPILE", 0x1015A018, true,
     {"DM_PRINTABLE_MEDIA", "DM_UNPRINTABLE_MEDIA", "DM_COPY_MEDIA_TO_SUBDIRS", "DM_NO_COMMENTS",
      "DM_REPLACE_HYPERLINKS_WITH_FILES", "DM_ANCHORS_FOR_CHILDREN", "DM_OUTPUT_TO_WSTRING", "DM_ONLINE"}},
};

// Accepts only rows with an empty bits list, so a combination cannot be built from another one:
// DM_ALL_MEDIA listed as a bit of DM_DISPLAY would be reported, not expanded.
DWORD ValueOfBit(const std::string& name) {
    for (const Named& n : kExpected)
        if (n.name == name && n.bits.empty()) return n.value;
    // The failure is recorded without ending the test, because FAIL() returns void and cannot
    // stand in a function that returns DWORD. The 0 then adds nothing to the caller's OR.
    ADD_FAILURE() << "no single bit " << name;
    return 0;
}

TEST(DisplayMode, EveryNameHasItsValueAndCombinationsAreTheirBits) {
    const auto names = LxdDisplayModeNames();
    // This has to be fatal: the loop indexes kExpected with positions from the other list, so a
    // longer list would read past the table's end.
    ASSERT_EQ(names.size(), kExpected.size());
    DWORD allBits = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const Named& want = kExpected[i];
        SCOPED_TRACE(want.name);
        EXPECT_STREQ(names[i].name, want.name);
        EXPECT_EQ(names[i].value, want.value);
        EXPECT_EQ(names[i].hasAccessor, want.accessor);
        EXPECT_EQ(names[i].combination, !want.bits.empty());
        if (want.bits.empty()) {
            // Single bits: each one bit, in increasing order.
            EXPECT_EQ(want.value, DWORD{1} << i);
            allBits |= want.value;
        } else {
            // Rebuilds the value from its parts, for example 0x08 | 0x10 = 0x18 for DM_ALL_MEDIA.
            DWORD made = 0;
            for (const char* bit : want.bits) made |= ValueOfBit(bit);
            EXPECT_EQ(made, want.value);
        }
    }
    // Holds only if the table has a row for each of the 32 bits, the top one, 0x80000000,
    // included.
    EXPECT_EQ(allBits, 0xFFFFFFFFu);
}

// The host finds the accessors by name in the shared library, as it loads it.
TEST(DisplayMode, SharedLibraryExportsTheAccessors) {
    // RTLD_NOW resolves the library's function references at once, so an unresolved one makes
    // dlopen fail here instead of surfacing at a later call.
    void* lib = dlopen(LXD_BINARY_DIR "/lib/libLxdData.so", RTLD_NOW | RTLD_LOCAL);
    // Has to stop the test: with glibc a null handle means RTLD_DEFAULT, and dlsym would then
    // search the test program itself.
    ASSERT_NE(lib, nullptr) << dlerror();
    int accessors = 0;
    for (const Named& n : kExpected) {
        SCOPED_TRACE(n.name);
        // dlsym takes the exact symbol, for example Get_DM_SCREEN, so a function exported under a
        // mangled C++ name would not be found.
        auto* get = reinterpret_cast<DWORD (*)()>(dlsym(lib, ("Get_" + std::string(n.name)).c_str()));
        if (!n.accessor) {
            EXPECT_EQ(get, nullptr);
            continue;
        }
        ASSERT_NE(get, nullptr);
        EXPECT_EQ(get(), n.value);
        ++accessors;
    }
    EXPECT_EQ(accessors, 48); // 47 functions, one of them under two names
    // Both names stand for 0x02A48EA1, and the addresses must match too. The loop has already
    // shown that neither is null, so two failed lookups cannot pass as equal.
    EXPECT_EQ(dlsym(lib, "Get_DM_EXPORT_BINDER_HTML"), dlsym(lib, "Get_DM_EXPORT_BINDER_HANDHELD"));
    dlclose(lib);
}

TEST(DisplayMode, PredicatesAndTheModeOfANewObject) {
    LxdMediaDO media;
    // This is DM_DISPLAY's value given as a number, so a changed constant in the header cannot
    // change the expectation along with it.
    EXPECT_EQ(media.GetDisplayMode(), 0x00041B3Cu);
    media.SetDisplayMode(DM_PRINT | DM_DOC);
    EXPECT_EQ(media.GetDisplayMode(), DM_PRINT | DM_DOC);
    LxdMediaDO copy(media);
    EXPECT_EQ(copy.GetDisplayMode(), DM_PRINT | DM_DOC);

    struct Case {
        DWORD mode;
        bool handheld, binderHtml, readArticle;
    };
    const Case cases[] = {
        {0x01B08221, true, false, false},
        {0x01B08221 & ~0x20u, true, false, false},   // export without the copyright
        {0x01B08221 & ~0x200u, false, false, false}, // another bit missing
        {0x02A48EA1, false, true, false},
        {0x02A48EA1 & ~0x20u, false, true, false},
        {0x02A48EA1 & ~0x1u, false, false, false},
        {DM_READ_ARTICLE, false, false, true},
        {DM_READ_ARTICLE | DM_SCREEN, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(lxd::IsHandheldExport(c.mode), c.handheld);
        EXPECT_EQ(lxd::IsBinderHtmlExport(c.mode), c.binderHtml);
        // Compares the whole value: DM_READ_ARTICLE with DM_SCREEN added is 0x01048004, which
        // contains the mode but is not equal to it.
        EXPECT_EQ(lxd::IsExactly(c.mode, DM_READ_ARTICLE), c.readArticle);
    }
    // DM_ALL_MEDIA is 0x18. DM_PRINTABLE_MEDIA, 0x08, shares one of its two bits, enough for
    // HasAny but not for HasAll; DM_SCREEN, 0x04, shares none.
    EXPECT_TRUE(lxd::HasAny(DM_PRINTABLE_MEDIA, DM_ALL_MEDIA));
    EXPECT_FALSE(lxd::HasAll(DM_PRINTABLE_MEDIA, DM_ALL_MEDIA));
    EXPECT_FALSE(lxd::HasAny(DM_SCREEN, DM_ALL_MEDIA));
    EXPECT_TRUE(lxd::HasAll(DM_DISPLAY, DM_ALL_MEDIA | DM_SCREEN));
}

} // namespace
