#pragma once
// The composite index expressions of the case tables: two field names joined by "+".
#include <string>

#include "storage/LxdFieldNames.h"

namespace lxd {

inline std::string JoinedIndexExpression(const char* first, const char* second) {
    return std::string(first) + "+" + second;
}
// A node's place in its tree: "PARENTID+CHILDNUM".
inline std::string TreeIndexExpression() { return JoinedIndexExpression(fld::PARENTID, fld::CHILDNUM); }
// An item of a book: "BOOKID+MOID".
inline std::string BookItemIndexExpression() { return JoinedIndexExpression(fld::BOOKID, fld::MOID); }
// Objects by kind and sort name: "DOTYPE+NAMESORT".
inline std::string TypeNameIndexExpression() { return JoinedIndexExpression(fld::DOTYPE, fld::NAMESORT); }

} // namespace lxd
