// The book-compiler INI names: each accessor's text, stable over calls, and the wide names handed
// out as copies.
#include <gtest/gtest.h>

#include <string>

#include "LxdCompilerIniNames.h"

namespace {

// Pairs an accessor with the exact text it must return, so a new name needs only one more row in
// the table.
struct NarrowName {
    const char* (*accessor)();
    const char* text;
};

// The texts are compared to the letter and do not always follow the accessor:
// GetConstStrChosenMediaDatabase gives "Choose Media Database", and "Product Version" and
// "ProductVersion" are two separate names. "Database" appears twice because two accessors return
// it.
const NarrowName kNarrow[] = {
    {GetConstStrBookShelves, "BookShelves"},
    {GetConstStrLastCompileDir, "LastCompileDir"},
    {GetConstStrChosenMediaDatabase, "Choose Media Database"},
    {GetConstStrPublisherSection, "Publisher"},
    {GetConstStrProductVersion, "Product Version"},
    {GetConstStrProductVersionValue, "Product Version Values"},
    {GetConstStrFonts, "Fonts"},
    {GetConstStrDefaultMedia, "DefaultMedia"},
    {GetConstStrTemplates, "Templates"},
    {GetConstStrServer, "Server"},
    {GetConstStrDatabase, "Database"},
    {GetConstStrUserId, "UserId"},
    {GetConstStrPassword, "Password"},
    {GetConstStrBookCompileDir, "BookCompileDir"},
    {GetConstStrOnlineBookDir, "OnlineBookDir"},
    {GetConstStrOnlineSiteDir, "OnlineSiteDir"},
    {GetConstStrMediaDBCompileDir, "MediaDBCompileDir"},
    {GetConstStrMediaDBBookDir, "MediaDBBookDir"},
    {GetConstStrOldVersionBookDir, "OldVersionBookDir"},
    {GetConstStrNewVersionBookDir, "NewVersionBookDir"},
    {GetConstStrDeltaBookDir, "DeltaBookDir"},
    {GetConstStrProductVersionDir, "ProductVersion"},
    {GetConstStrChosenDatabase, "Database"},
};

// These accessors return a string by value, so no pointer can be compared as for the narrow names.
struct WideName {
    std::wstring (*accessor)();
    const wchar_t* text;
};

const WideName kWide[] = {
    {GetConstStrMediaDBConnection, L"Media DB Connection"},
    {GetConstStrMediaFiles, L"MediaFiles"},
};

TEST(CompilerIniNames, EveryNarrowAccessorGivesItsConstantText) {
    for (const NarrowName& name : kNarrow) {
        const char* first = name.accessor();
        ASSERT_NE(nullptr, first);
        EXPECT_STREQ(name.text, first);
        // On plain char pointers EXPECT_EQ compares addresses, so equal text in a new buffer would
        // fail.
        EXPECT_EQ(first, name.accessor()) << name.text << ": the same constant on every call";
    }
}

TEST(CompilerIniNames, TheWideNamesAreIndependentCopies) {
    for (const WideName& name : kWide) {
        std::wstring copy = name.accessor();
        EXPECT_EQ(name.text, copy);
        // Changing the first letter and the length would both show in the next call if the
        // accessor handed out shared text.
        copy[0] = L'#';
        copy += L" changed";
        EXPECT_EQ(name.text, name.accessor()) << "a changed copy leaves the name as it was";
    }
}

} // namespace
