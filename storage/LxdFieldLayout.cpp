#include "LxdTable.h"

#include "LxdTableText.h"

using lxd_table::CopyText;

LxdFieldLayout::LxdFieldLayout(const char* fieldName, char fieldType, unsigned short fieldLength,
                               unsigned short fieldDecimals)
    : name(CopyText(fieldName)), type(fieldType), length(fieldLength), decimals(fieldDecimals) {}

LxdFieldLayout::~LxdFieldLayout() { delete[] name; }

LxdFieldLayout::LxdFieldLayout(const LxdFieldLayout& other)
    : name(CopyText(other.name)), type(other.type), length(other.length), decimals(other.decimals) {}

LxdFieldLayout& LxdFieldLayout::operator=(const LxdFieldLayout& other) {
    if (this != &other) {
        char* copy = CopyText(other.name);
        delete[] name;
        name = copy;
        type = other.type;
        length = other.length;
        decimals = other.decimals;
    }
    return *this;
}
