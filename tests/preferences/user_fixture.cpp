#include "user_fixture.h"

namespace prefstest {

void UserPrefsTest::CheckNumbers(const std::vector<NumberCase>& cases) {
    {
        auto fresh = Open();
        for (const NumberCase& c : cases)
            EXPECT_EQ(c.byDefault, c.get(*fresh)) << "default of " << c.key;
    }
    auto prefs = Open();
    for (const NumberCase& c : cases) {
        for (long long value : c.refused) {
            EXPECT_FALSE(c.set(*prefs, value)) << c.key << " accepted " << value;
            EXPECT_FALSE(Stored(c.key)) << c.key << " stored a refused " << value;
            EXPECT_EQ(c.byDefault, c.get(*prefs)) << c.key << " changed by a refused " << value;
        }
        for (long long value : c.accepted) {
            EXPECT_TRUE(c.set(*prefs, value)) << c.key << " refused " << value;
            EXPECT_EQ(std::to_wstring(value), Stored(c.key).value_or(L"<missing>")) << c.key;
            EXPECT_EQ(value, c.get(*prefs)) << c.key;
            if (c.cached) {
                EXPECT_EQ(value, c.get(*Open())) << c.key << " after a new Init";
            }
        }
    }
}

void UserPrefsTest::CheckTexts(const std::vector<TextCase>& cases) {
    {
        auto fresh = Open();
        for (const TextCase& c : cases)
            EXPECT_EQ(c.byDefault, c.get(*fresh)) << "default of " << c.key;
    }
    auto prefs = Open();
    const std::wstring value = L"<P>Ünïcode \"text\"</P>\r\n2";
    for (const TextCase& c : cases) {
        if (!c.key) continue;
        if (!c.set) {
            // Texts the host only reads still come from the table when it holds them.
            Store(c.key, value);
            EXPECT_EQ(value, c.get(c.cached ? *Open() : *prefs).value_or(L"<missing>")) << c.key;
            continue;
        }
        EXPECT_TRUE(c.set(*prefs, value)) << c.key;
        EXPECT_EQ(value, Stored(c.key).value_or(L"<missing>")) << c.key;
        EXPECT_EQ(value, c.get(*prefs).value_or(L"<missing>")) << c.key;
        if (c.cached) {
            EXPECT_EQ(value, c.get(*Open()).value_or(L"<missing>")) << c.key << " after a new Init";
        }
    }
}

} // namespace prefstest
