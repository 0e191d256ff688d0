// The library's cache of template preferences and the copy of a template into the library.
#include "library_fixture.h"

#include "LxdPreferences.h"
#include "LxdTemplatePrefs.h"
#include "lxu/files.h"

namespace libtest {
namespace {

// Checks, through a started library, that template preferences are cached per exact name and that
// copying a template swaps out both the local folder and its MAC counterpart. The helpers lay out
// template folders below the data folder; each test writes its first files before Start and then
// compares returned pointers, or the files left on disk. The steps of the copy test build on each
// other: the first copy leaves new.htm and mac.htm, which the later checks expect to find.
class Templates : public LibraryTest {
protected:
    fs::path Local(const char* name) const { return DataFolder() / "Template" / name; }

    // Both tables are created, but the width goes into the outer one alone. A failed ASSERT ends
    // just this helper and not the calling test, which then runs on with an incomplete template.
    void MakeTemplate(const fs::path& folder, DWORD flashWidth) {
        MakePrefsTable(folder / "preferences");
        MakePrefsTable(folder / "English" / "preferences");
        LxdPreferences store;
        ASSERT_TRUE(store.Init((folder / "preferences").wstring()));
        ASSERT_TRUE(store.SetDWORD(L"Flash width", flashWidth));
    }
};

TEST_F(Templates, OneCachedObjectPerExactName) {
    MakeTemplate(Local("Classic"), 321);
    WriteFile(Local("Broken") / "preferences.dbf", "not a table");
    WriteFile(Local("Broken") / "English" / "preferences.dbf", "not a table");
    auto library = Start(LXD_INIT_FOLDERS);
    LxdTemplatePrefs* classic = library->GetTemplatePrefs(L"Classic");
    ASSERT_NE(nullptr, classic);
    EXPECT_EQ(classic, library->GetTemplatePrefs(L"Classic"));
    EXPECT_EQ(321u, classic->GetDefaultFlashWidth());
    LxdTemplatePrefs* lower = library->GetTemplatePrefs(L"classic");
    EXPECT_NE(classic, lower) << "names are compared with their letter case";

    // Missing or unreadable tables: cached all the same, answering with the defaults.
    LxdTemplatePrefs defaults;
    // The second request must return the same object, so a failed load is remembered under its
    // name too. Comparing with a default-built object keeps the default width itself out of the
    // test.
    for (const wchar_t* name : {L"Missing", L"Broken"}) {
        LxdTemplatePrefs* prefs = nullptr;
        ASSERT_NO_THROW(prefs = library->GetTemplatePrefs(name));
        ASSERT_NE(nullptr, prefs);
        EXPECT_EQ(prefs, library->GetTemplatePrefs(name));
        EXPECT_EQ(defaults.GetDefaultFlashWidth(), prefs->GetDefaultFlashWidth());
    }
}

TEST_F(Templates, CopyReplacesTheLocalTemplateAndItsMacForm) {
    const fs::path source = Root() / "package";
    WriteFile(source / "Classic" / "new.htm", "new");
    WriteFile(source / "Classic" / "English" / "page.htm", "page");
    WriteFile(source / "MAC TEMPLATE" / "Classic" / "mac.htm", "mac");
    WriteFile(Local("Classic") / "old.htm", "old");
    WriteFile(DataFolder() / "MAC TEMPLATE" / "Classic" / "oldmac.htm", "old");
    WriteFile(Local("Other") / "keep.htm", "keep");
    auto library = Start(LXD_INIT_FOLDERS);

    // The folder is replaced, not merged: old.htm has no counterpart in the source and must be
    // gone. The sibling Other shows that the removal stays within the named template.
    EXPECT_TRUE(library->CopyTemplateLocal(L"Classic", source.wstring()));
    EXPECT_FALSE(fs::exists(Local("Classic") / "old.htm"));
    EXPECT_TRUE(fs::exists(Local("Classic") / "new.htm"));
    EXPECT_TRUE(fs::exists(Local("Classic") / "English" / "page.htm"));
    EXPECT_TRUE(fs::exists(DataFolder() / "MAC TEMPLATE" / "Classic" / "mac.htm"));
    EXPECT_FALSE(fs::exists(DataFolder() / "MAC TEMPLATE" / "Classic" / "oldmac.htm"));
    EXPECT_TRUE(fs::exists(Local("Other") / "keep.htm"));
    // The separator between the root and the name is added when the root has it already.
    EXPECT_TRUE(library->CopyTemplateLocal(L"Classic", source.wstring() + L"/"));

    // Refused names, swapped arguments and a missing source change nothing.
    struct Case {
        std::wstring name, root;
    };
    // A name has to be a single folder name, which also catches the full source path when the
    // arguments are swapped. The last two entries are well formed but have nothing to copy, and
    // that must be noticed before the local copy is touched.
    const Case refused[] = {
        {L"", source.wstring()},           {L"../x", source.wstring()},
        {L"/abs", source.wstring()},       {L"a/b", source.wstring()},
        {source.wstring(), L"Classic"},    {L"Absent", source.wstring()},
        {L"Classic", (Root() / "nowhere").wstring()},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_FALSE(library->CopyTemplateLocal(c.name, c.root));
        EXPECT_TRUE(fs::exists(Local("Classic") / "new.htm"));
        EXPECT_TRUE(fs::exists(Local("Other") / "keep.htm"));
        EXPECT_TRUE(fs::exists(DataFolder() / "MAC TEMPLATE" / "Classic" / "mac.htm"));
    }

    // Without a MAC source the MAC copy stays and the copy reports failure.
    WriteFile(source / "Classic" / "newer.htm", "newer");
    fs::remove_all(source / "MAC TEMPLATE");
    // False does not mean that nothing happened: newer.htm has arrived although the absent MAC
    // folder makes the call fail.
    EXPECT_FALSE(library->CopyTemplateLocal(L"Classic", source.wstring()));
    EXPECT_TRUE(fs::exists(Local("Classic") / "newer.htm"));
    EXPECT_TRUE(fs::exists(DataFolder() / "MAC TEMPLATE" / "Classic" / "mac.htm"));
}

} // namespace
} // namespace libtest
