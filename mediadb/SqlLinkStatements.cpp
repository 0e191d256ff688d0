// The statements that read the media links, with the configured names checked before they may
// enter a statement's text.
#include "mediadb/SqlLinkStatements.h"

#include <regex>

namespace lxd::mediadb {

namespace {

constexpr const char* kGeneralProcedure = "exec Dbo.BC_GeneralMediaLinks ?";
constexpr const char* kSingleProcedure = "exec Dbo.BC_MediaLinksForBook ? , ?";

// Splits at the first dot only: "dbo.Links" passes as two plain names, while "a.b.c" fails because
// the rest, "b.c", still holds a dot. An empty part fails too.
bool IsPlainTableName(const std::string& name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return IsPlainSqlName(name);
    return IsPlainSqlName(name.substr(0, dot)) && IsPlainSqlName(name.substr(dot + 1));
}

} // namespace

bool IsPlainSqlName(const std::string& name) {
    // Built once, on the first call. The whole name must match, not just a part of it.
    static const std::regex plain("[A-Za-z_][A-Za-z0-9_]{0,63}");
    return std::regex_match(name, plain);
}

bool MakeLinkStatements(const SqlLinkSettings& settings, LinkStatements& out) {
    if (!settings.tableForm) {
        out = {kGeneralProcedure, kSingleProcedure};
        return true;
    }
    const LinkNames& n = settings.names;
    // Names cannot be bound as parameters and go into the text unquoted, so each is checked before
    // the text is built; the procedure form uses none of them.
    for (const std::string* column : {&n.id, &n.format, &n.folder, &n.file, &n.priority})
        if (!IsPlainSqlName(*column)) return false;
    if (!IsPlainTableName(n.table)) return false;
    const std::string select = "SELECT " + n.id + ", " + n.format + ", " + n.folder + ", " + n.file + " FROM " +
                               n.table + " WHERE " + n.priority + " = ?";
    const std::string order = " ORDER BY " + n.id;
    // The single form adds its id condition behind the priority's, which keeps the parameter order
    // the same as in the procedures: priority id, then media id.
    out = {select + order, select + " AND " + n.id + " = ?" + order};
    return true;
}

} // namespace lxd::mediadb
