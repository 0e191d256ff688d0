// Network users: a library in the work folder gets the user "reader" with a random password; the
// users table is dumped (without passwords) and the stored password field shown in its protected
// form.
#include "host_commands.h"

#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdNetworkUserDO.h"
#include "LxdNetworkUsersTable.h"
#include "LxdTable.h"
#include "lxu/exception.h"
#include "lxu/paths.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>

namespace host {
namespace {

std::wstring RandomPassword() {
    static const wchar_t kAlphabet[] = L"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kAlphabet) - 2);
    std::wstring password;
    for (int i = 0; i < 12; ++i) password += kAlphabet[pick(random)];
    return password;
}

// The PASSWORD field of the first record, as the table holds it.
std::wstring StoredPasswordField(const fs::path& table) {
    std::unique_ptr<LxdTable> raw(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    std::wstring value;
    try {
        if (raw->InitFile(lxu::FromOsPath(table), false, false, false, true) == 0 && raw->GotoFirstRec(nullptr) == 0)
            raw->GetField("PASSWORD", value);
    } catch (const LxuException&) {
        value.clear(); // a table that cannot be opened shows nothing
    }
    return value;
}

bool StartLibrary(LxdLibrary& library, const fs::path& root, const fs::path& user) {
    std::wstring dataRoot = lxu::FromOsPath(root), userFolder = lxu::FromOsPath(user);
    try {
        // Mode 5: folders only, no product disk needed.
        return library.Init(dataRoot, userFolder, eInitType{5}, nullptr, nullptr);
    } catch (const LxuException& e) {
        std::cerr << "  library start-up raised type " << e.GetType() << "\n";
        return false;
    }
}

} // namespace

bool AddNetworkUser(const HostContext& ctx) {
    // The sample keeps its secrets key beside its own files unless the user chose a key file.
    if (!std::getenv("LXD_SECRET_KEY")) setenv("LXD_SECRET_KEY", (ctx.work / "secret.key").c_str(), 1);
    const fs::path root = ctx.work / "network-library";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root / "Data", ec);
    fs::create_directories(ctx.work / "network-home", ec);
    LxdLibrary library;
    if (!StartLibrary(library, root, ctx.work / "network-home")) return false;

    const fs::path table = root / "Data" / "networkusr";
    LxdNetworkUsersTable users;
    users.Init(lxu::FromOsPath(table), LXD_DB_CODEBASE, nullptr);
    if (!users.CreateTable()) {
        std::cerr << "  cannot create " << table << "\n";
        return false;
    }

    const std::wstring password = RandomPassword();
    {
        // The users table has no DOTYPE: every record is a user.
        LxdTagListDS list(static_cast<eDSType>(24));
        if (!list.SetTable(lxu::FromOsPath(table), LXD_DB_CODEBASE, false, LXD_DO_NETWORK_USER, true)) return false;
        list.SetTag("ID");
        LxdNetworkUserDO reader;
        reader.SetName(L"reader");
        reader.SetFirstName(L"Sample");
        reader.SetLastName(L"Reader");
        reader.SetPassword(password);
        if (!list.AddDO(reader)) {
            std::cerr << "  cannot add the user\n";
            return false;
        }
        std::unique_ptr<LxdDO> loaded(list.GetStart());
        auto* back = dynamic_cast<LxdNetworkUserDO*>(loaded.get());
        std::cout << "  added \"reader\" with a random password of " << password.size()
                  << " characters; read back: " << (back && back->GetPassword() == password ? "same" : "DIFFERENT")
                  << "\n";
        if (!back || back->GetPassword() != password) return false;
    }

    const fs::path dump = ctx.work / "networkusr.tsv";
    if (!users.DumpTable(lxu::FromOsPath(dump), false)) return false;
    std::ifstream in(dump, std::ios::binary);
    std::cout << "  users dump:\n" << std::string(std::istreambuf_iterator<char>(in), {});

    const std::string stored = Narrow(StoredPasswordField(table));
    const bool isProtected = stored.rfind("lxs1:", 0) == 0 && stored.find(Narrow(password)) == std::string::npos;
    std::cout << "  stored PASSWORD field: " << stored.substr(0, 16) << "... (" << stored.size()
              << " characters, " << (isProtected ? "protected" : "NOT PROTECTED") << ")\n";
    return isProtected;
}

} // namespace host
