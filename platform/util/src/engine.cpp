#include "lxu/engine.h"

#include "lxu/codepage.h"
#include "lxu/ini.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "lxu/version.h"
#include "lxw/windows.h"

namespace {

std::wstring ProductSetting(const char* key) {
    std::string value;
    GetIniValue("Product", key, value, eIniSettings, 0);
    std::wstring text = PCharToWstring(value);
    return Crop(text);
}

// The full-text engine module; its version file lies beside it.
constexpr const char* kEngineModule = "LxdFullText.dll";

} // namespace

namespace lxu {

bool GetRunningEngineVersion(std::wstring& version) {
    const std::wstring configured = ProductSetting("EngineVersion");
    if (!configured.empty()) {
        version = configured;
        return true;
    }
    const std::string module = GetModuleFilePath(kEngineModule);
    if (!module.empty() && GetEngineVersion(FromOsPath(module), version, true)) return true;
    std::wstring program;
    return GetFullExePath(program) && GetEngineVersion(program, version, true);
}

bool IsCompatibleToEngine(const std::wstring& version) {
    std::wstring running;
    if (!GetRunningEngineVersion(running)) return true;
    return CompareVersions(version, running) != LXU_VERSION_GREATER;
}

bool CheckBooks() {
    const std::wstring value = WstrToLower(ProductSetting("CheckBooks"));
    return !(value == L"0" || value == L"false" || value == L"no" || value == L"off");
}

} // namespace lxu
