#pragma once
// User preferences on a library in a temporary folder, and adapters that turn any getter or
// setter into a uniform form so that a table of settings can be checked row by row.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "LxdUserPreferences.h"
#include "lxu/process.h"
#include "prefs_fixture.h"

namespace prefstest {

using P = LxdUserPreferences;

// Uniform getters and setters: numbers (bools and enumerations included) as long long.
using NumberGet = std::function<long long(P&)>;
using NumberSet = std::function<bool(P&, long long)>;
using TextGet = std::function<std::optional<std::wstring>(P&)>; // nullopt: reported missing
using TextSet = std::function<bool(P&, const std::wstring&)>;

template <class T> NumberGet Ret(T (P::*get)()) {
    return [get](P& p) { return static_cast<long long>((p.*get)()); };
}
template <class T> NumberGet Ref(bool (P::*get)(T&)) {
    return [get](P& p) {
        T value{};
        EXPECT_TRUE((p.*get)(value));
        return static_cast<long long>(value);
    };
}
template <class R, class T> NumberSet Setter(R (P::*set)(T)) {
    return [set](P& p, long long value) {
        if constexpr (std::is_void_v<R>) {
            (p.*set)(static_cast<T>(value));
            return true;
        } else {
            return (p.*set)(static_cast<T>(value));
        }
    };
}
// Scoped accessors, bound to one scope text.
template <class T, class S> NumberGet ScopedGet(T (P::*get)(std::wstring&), S scope) {
    return [get, scope](P& p) {
        std::wstring s = scope;
        return static_cast<long long>((p.*get)(s));
    };
}
template <class T, class S> NumberSet ScopedSet(bool (P::*set)(T, std::wstring&), S scope) {
    return [set, scope](P& p, long long value) {
        std::wstring s = scope;
        return (p.*set)(static_cast<T>(value), s);
    };
}

inline TextGet TRet(std::wstring (P::*get)()) {
    return [get](P& p) { return std::optional<std::wstring>((p.*get)()); };
}
inline TextGet TRef(bool (P::*get)(std::wstring&)) {
    return [get](P& p) -> std::optional<std::wstring> {
        std::wstring value = L"left over";
        if ((p.*get)(value)) return value;
        EXPECT_EQ(L"", value) << "a missing text is emptied";
        return std::nullopt;
    };
}
template <class R, class A> TextSet TSet(R (P::*set)(A)) {
    return [set](P& p, const std::wstring& value) {
        std::wstring copy = value;
        if constexpr (std::is_void_v<R>) {
            (p.*set)(copy);
            return true;
        } else {
            return (p.*set)(copy);
        }
    };
}

// A stored number or flag: key, what a fresh table reads, accepted and refused values.
struct NumberCase {
    const wchar_t* key;
    long long byDefault;
    NumberGet get;
    NumberSet set;
    std::vector<long long> accepted;
    std::vector<long long> refused = {};
    bool cached = false;
};

// A stored text: key, what a fresh table reads (nullopt: reported missing), and its setter (none
// for the texts the host only reads).
struct TextCase {
    const wchar_t* key;
    std::optional<std::wstring> byDefault;
    TextGet get;
    TextSet set = nullptr;
    bool cached = false;
};

class UserPrefsTest : public PrefsTest {
protected:
    // A user preference object opened on the user's table (created empty the first time).
    std::unique_ptr<P> Open() {
        if (!fs::exists(UserTable().string() + ".dbf")) MakePrefsTable(UserTable());
        if (!library_) library_ = MakeLibrary();
        auto prefs = std::make_unique<P>();
        EXPECT_TRUE(prefs->Init(library_.get(), eInitType{5}));
        return prefs;
    }

    // The stored text of a key of the user's table; nullopt when the key is missing.
    std::optional<std::wstring> Stored(const std::wstring& key) {
        std::wstring value;
        if (!OpenStore(UserTable())->GetString(key, value)) return std::nullopt;
        return value;
    }

    void Store(const std::wstring& key, const std::wstring& value) {
        if (!fs::exists(UserTable().string() + ".dbf")) MakePrefsTable(UserTable());
        ASSERT_TRUE(OpenStore(UserTable())->SetString(key, value));
    }

    // A new, empty user table, and a library that has not looked for it yet.
    void ResetDataFolder() {
        library_.reset();
        CloseAllTablesFromPath(DataFolder().wstring());
        fs::remove_all(DataFolder());
        MakePrefsTable(UserTable());
    }

    // Checks every row: defaults on a fresh table, refused values leave the key missing, accepted
    // values are stored as decimal text and read back (cached ones also after a new Init).
    void CheckNumbers(const std::vector<NumberCase>& cases);
    void CheckTexts(const std::vector<TextCase>& cases);

    std::unique_ptr<LxdLibrary> library_;
};

} // namespace prefstest
