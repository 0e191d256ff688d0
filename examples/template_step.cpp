// Compiling the sample template sources into a work template: the list of query types, the
// template tables of the types that keep one and the preferences table, with every message
// the stages report and the dumps of the "query" and "preferences" tables.
#include "host_commands.h"

#include "LxdPreferences.h"
#include "LxdQryTable.h"
#include "LxdTemplateCompiler.h"
#include "lxu/paths.h"

#include <iostream>

namespace host {
namespace {

// The table's own dump (its template form for a query table), written beside it and printed.
bool PrintDump(LxdLQTable& table, const fs::path& tablePath, bool templateDump) {
    table.Init(lxu::FromOsPath(tablePath), LXD_DB_CODEBASE, nullptr);
    fs::path dump = tablePath;
    dump += ".txt";
    if (!table.DumpTable(lxu::FromOsPath(dump), templateDump)) return false;
    std::cout << "  " << tablePath.filename().string() << ":\n" << ReadFile(dump);
    return true;
}

} // namespace

bool CompileTemplate(const HostContext& ctx) {
    const fs::path in = ctx.data / "template-src", out = ctx.work / "template" / "Template";
    std::error_code ec;
    // A template's list of query types, once made, is kept: each run starts from no template.
    fs::remove_all(out.parent_path(), ec);
    fs::create_directories(out, ec);

    LxdTemplateCompiler compiler;
    compiler.SetMsgCallback(PrintCompilerMessage, nullptr);
    compiler.Init(lxu::FromOsPath(in), lxu::FromOsPath(out), LXD_DB_CODEBASE);
    const bool built =
        compiler.BuildQueryListTable() && compiler.BuildQueryTables() && compiler.BuildPrefTable(L"preferences");
    std::cout << "  compiled: " << (built ? "yes" : "no") << "\n";
    if (!built) return false;

    LxdQryTypeTable query;
    LxdPreferencesTable preferences;
    return PrintDump(query, out / "query", true) && PrintDump(preferences, out / "preferences", false);
}

} // namespace host
