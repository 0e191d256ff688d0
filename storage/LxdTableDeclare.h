#pragma once
// Field and tag lists of the table classes, declared on an engine table object in list order
// before its file is created.
#include <cstdint>
#include <span>

class LxdTable;

namespace lxd {

struct FieldDecl {
    const char* name;
    char type; // 'C' character, 'M' memo
    std::uint32_t width;
};

struct TagDecl {
    const char* name;
    const char* expression;
    bool unique;
    bool caseless; // the expression is upper-cased
};

// Declares the fields in order; false at the first that the table refuses.
bool DeclareFields(LxdTable& table, std::span<const FieldDecl> fields);
// Declares the tags in order.
void DeclareTags(LxdTable& table, std::span<const TagDecl> tags);

} // namespace lxd
