// The connection section of the chosen media database and the connection string made of it.
#include "mediadb/SqlLinkSettings.h"

#include <algorithm>
#include <cctype>

#include "LxdBCIniValues.h"
#include "compiler/LxdBCIniConnection.h"
#include "lxu/codepage.h"
#include "lxu/ini.h"
#include "lxu/utf8_text.h"

namespace lxd::mediadb {

namespace {

using lxd::bcini::WipeText;

constexpr int kInitKind = 4;

// The keys read as they are, each into its member; the member keeps its default when the key is
// missing or empty.
struct TextKey {
    const char* key;
    std::string SqlLinkSettings::*member;
};
struct NameKey {
    const char* key;
    std::string LinkNames::*member;
};
constexpr TextKey kTextKeys[] = {
    {"Driver", &SqlLinkSettings::driver},
    {"Port", &SqlLinkSettings::port},
    {"TDSVersion", &SqlLinkSettings::tdsVersion},
    {"Encryption", &SqlLinkSettings::encryption},
};
constexpr NameKey kNameKeys[] = {
    {"LinksTable", &LinkNames::table},     {"IdColumn", &LinkNames::id},
    {"FormatColumn", &LinkNames::format},  {"FolderColumn", &LinkNames::folder},
    {"FileColumn", &LinkNames::file},      {"PriorityColumn", &LinkNames::priority},
};

bool ReadKey(const std::string& section, const char* key, std::string& out) {
    std::string value;
    if (!GetIniValue(section.c_str(), key, value, eIniCompiler, kInitKind) || value.empty()) return false;
    out = value;
    return true;
}

bool AllDigits(const std::string& text, std::size_t from = 0, std::size_t to = std::string::npos) {
    to = std::min(to, text.size());
    if (from >= to) return false;
    return std::all_of(text.begin() + from, text.begin() + to,
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Whether a value must go in braces: it holds a character that ODBC gives a meaning to, or a
// blank at either end. Drivers such as SQLite's take braces as part of a value, so a value that
// needs none goes without.
bool NeedsBraces(const std::string& value) {
    return value.find_first_of("[]{}(),;?*=!@") != std::string::npos ||
           (!value.empty() && (value.front() == ' ' || value.back() == ' '));
}

// One attribute "KEY=value;", the value from code page 1252 into UTF-8, in braces with a "}"
// doubled where it needs them; false for a value with a control character.
bool AppendAttribute(std::string& out, const char* key, const std::string& value) {
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    std::wstring wide = PCharToWstring(value);
    std::string utf8 = lxu::WideToUtf8(wide);
    const bool braced = NeedsBraces(utf8);
    out += key;
    out += braced ? "={" : "=";
    for (char c : utf8) {
        out += c;
        if (c == '}') out += '}';
    }
    out += braced ? "};" : ";";
    WipeText(utf8);
    WipeText(wide);
    return true;
}

} // namespace

SqlLinkSettings::~SqlLinkSettings() {
    WipeText(password);
}

bool ReadSqlLinkSettings(SqlLinkSettings& settings) {
    char server[LxdBCIniValues::kBufferSize] = {};
    char database[LxdBCIniValues::kBufferSize] = {};
    char userId[LxdBCIniValues::kBufferSize] = {};
    char password[LxdBCIniValues::kBufferSize] = {};
    const bool details = LxdBCIniValues::GetDatabaseConnectionDetails(server, database, userId, password);
    settings.server = server;
    settings.database = database;
    settings.userId = userId;
    WipeText(settings.password);
    settings.password = password;
    explicit_bzero(password, sizeof password);
    std::string section;
    if (!details || !lxd::bcini::MediaDBConnectionSection(section)) return false;

    for (const TextKey& key : kTextKeys)
        ReadKey(section, key.key, settings.*key.member);
    for (const NameKey& key : kNameKeys)
        ReadKey(section, key.key, settings.names.*key.member);

    std::string value;
    if (ReadKey(section, "LoginTimeout", value)) {
        if (!AllDigits(value) || value.size() > 6) return false;
        settings.loginTimeoutSeconds = static_cast<std::uint32_t>(std::stoul(value));
    }
    value.clear();
    if (ReadKey(section, "Source", value)) {
        const std::string source = lxu::Cp1252ToLower(value);
        if (source != "procedures" && source != "table") return false;
        settings.tableForm = source == "table";
    }
    return true;
}

bool MakeConnectionString(const SqlLinkSettings& settings, std::string& out) {
    WipeText(out);
    const std::string encryption = lxu::Cp1252ToLower(settings.encryption);
    const std::size_t dot = settings.tdsVersion.find('.');
    const bool valid = (settings.port.empty() || AllDigits(settings.port)) && dot != std::string::npos &&
                       AllDigits(settings.tdsVersion, 0, dot) && AllDigits(settings.tdsVersion, dot + 1) &&
                       (encryption == "off" || encryption == "request" || encryption == "require");
    const bool made = valid && AppendAttribute(out, "DRIVER", settings.driver) &&
                      AppendAttribute(out, "SERVER", settings.server) &&
                      (settings.port.empty() || AppendAttribute(out, "PORT", settings.port)) &&
                      AppendAttribute(out, "DATABASE", settings.database) &&
                      AppendAttribute(out, "UID", settings.userId) && AppendAttribute(out, "PWD", settings.password) &&
                      AppendAttribute(out, "TDS_Version", settings.tdsVersion) &&
                      AppendAttribute(out, "ClientCharset", "UTF-8") && AppendAttribute(out, "Encryption", encryption);
    if (!made) WipeText(out);
    return made;
}

} // namespace lxd::mediadb
