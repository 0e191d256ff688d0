// Recompiling the attributes of packed books: the atlas packages the "compile" command wrote get
// their attributes rewritten from "compile/new-attributes.txt" by the book compiler's batch and
// are packed again into the work folder's "recompiled"; then the author of each repacked package
// is read back from its unpacked attributes.
#include "host_commands.h"

#include "LxdBookCompiler.h"
#include "LxdCompress.h"
#include "LxdPreferences.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <iostream>

namespace host {

bool RecompileAttributes(const HostContext& ctx) {
    const fs::path packages = ctx.work / "packages", recompiled = ctx.work / "recompiled";
    std::error_code ec;
    fs::remove_all(recompiled, ec);
    fs::create_directories(recompiled, ec);
    bool done = false;
    {
        LxdBookCompiler compiler;
        compiler.Init(lxu::FromOsPath(packages), lxu::FromOsPath(recompiled), LXD_DB_CODEBASE);
        compiler.SetMsgCallback(PrintCompilerMessage, nullptr);
        std::wstring attributes = lxu::FromOsPath(ctx.data / "compile" / "new-attributes.txt");
        done = compiler.BatchRecompileAttributes(attributes);
    }
    if (!done) return false;
    int packagesRead = 0;
    for (const char* name : {"ATLAS-0001.lqb", "ATLAS-0001-Slim.lqb"}) {
        const fs::path package = recompiled / name, unpacked = ctx.work / "recompiled-unpacked" / name;
        fs::remove_all(unpacked, ec);
        std::wstring author = L"(no author)";
        {
            LxdCompress compressor;
            LxdPreferences store;
            if (compressor.GetSlot() < 0 ||
                !compressor.DecompressAll(lxu::FromOsPath(package), lxu::FromOsPath(unpacked)) ||
                !store.Init(lxu::FromOsPath(unpacked / "attributes"))) {
                std::cout << "  " << name << ": not read back\n";
                continue;
            }
            store.GetString(L"Author", author);
        }
        CloseAllTablesFromPath(lxu::FromOsPath(unpacked));
        std::cout << "  " << name << ": author \"" << Narrow(author) << "\"\n";
        ++packagesRead;
    }
    return packagesRead == 2;
}

} // namespace host
