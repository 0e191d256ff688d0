#include "LxdTable.h"

#include <utility>

#include "LxdTableText.h"

using lxd_table::CopyText;

LxdIndexLayout::LxdIndexLayout(const char* tagName, const char* tagExpression, const char* tagFilter,
                               short tagUnique, short tagDescending)
    : name(CopyText(tagName)), expression(CopyText(tagExpression)), filter(CopyText(tagFilter)),
      unique(tagUnique), descending(tagDescending) {}

LxdIndexLayout::~LxdIndexLayout() {
    delete[] name;
    delete[] expression;
    delete[] filter;
}

LxdIndexLayout::LxdIndexLayout(const LxdIndexLayout& other)
    : LxdIndexLayout(other.name, other.expression, other.filter, other.unique, other.descending) {}

LxdIndexLayout& LxdIndexLayout::operator=(const LxdIndexLayout& other) {
    if (this != &other) {
        LxdIndexLayout copy(other);
        std::swap(name, copy.name);
        std::swap(expression, copy.expression);
        std::swap(filter, copy.filter);
        unique = other.unique;
        descending = other.descending;
    }
    return *this;
}
