#pragma once
// The composite index expressions of the case tables: two field names joined by "+", made from
// the field-name constants at compile time so that table declarations can hold them.
#include <array>
#include <cstddef>
#include <string_view>

#include "storage/LxdFieldNames.h"

namespace lxd {

namespace detail_index {

template <const char* First, const char* Second> struct Joined {
    static constexpr std::string_view first{First}, second{Second};
    static constexpr std::array<char, first.size() + second.size() + 2> text = [] {
        std::array<char, first.size() + second.size() + 2> out{};
        std::size_t n = 0;
        for (char c : first) out[n++] = c;
        out[n++] = '+';
        for (char c : second) out[n++] = c;
        out[n] = '\0';
        return out;
    }();
};

} // namespace detail_index

// A node's place in its tree: "PARENTID+CHILDNUM".
constexpr const char* TreeIndexExpression() {
    return detail_index::Joined<fld::PARENTID, fld::CHILDNUM>::text.data();
}
// An item of a book: "BOOKID+MOID".
constexpr const char* BookItemIndexExpression() { return detail_index::Joined<fld::BOOKID, fld::MOID>::text.data(); }
// Objects by kind and sort name: "DOTYPE+NAMESORT".
constexpr const char* TypeNameIndexExpression() {
    return detail_index::Joined<fld::DOTYPE, fld::NAMESORT>::text.data();
}

} // namespace lxd
