// Keys of records in tags: the record layout as expressions see it, compiling a tag's
// expressions, and the case fold of the general collation.
#include "index_internal.h"
#include "lxu/codepage.h"

namespace xbase_internal {

int CompileTag(const DATA4* d, const std::string& expression, const std::string& filter,
               std::unique_ptr<Expression>& key, std::unique_ptr<Expression>& cond, std::string& why) {
    const auto fields = ExprFields(d);
    key = Expression::Parse(expression, fields, why);
    if (!key) return XB_ERR_EXPR;
    if (key->IsLogical()) {
        why = "the key expression \"" + expression + "\" is logical, not character";
        return XB_ERR_EXPR;
    }
    cond.reset();
    if (!filter.empty()) {
        cond = Expression::Parse(filter, fields, why);
        if (!cond) return XB_ERR_EXPR;
        if (!cond->IsLogical()) {
            why = "the filter \"" + filter + "\" is not logical";
            return XB_ERR_EXPR;
        }
    }
    return XB_OK;
}

std::vector<ExprField> ExprFields(const DATA4* d) {
    std::vector<ExprField> out;
    out.reserve(d->fields.size());
    for (const FIELD4& f : d->fields) out.push_back({f.name, f.isMemo ? 'M' : f.type, f.offset, f.len});
    return out;
}

void FoldKey(std::string& key) {
    const unsigned char* upper = lxu::Cp1252UpperTable();
    for (char& c : key) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
}

std::string TagKey(const TAG4& t, const char* record) {
    std::string key(t.KeyLength(), ' ');
    t.key->EvalKey(record, key.data());
    if (t.General()) FoldKey(key);
    return key;
}

bool TagHolds(const TAG4& t, const char* record) { return !t.filter || t.filter->EvalBool(record); }

} // namespace xbase_internal
