// The [Internet] settings of the settings INI, read afresh for every caller so that a changed
// file (or LXD_SETTINGS_INI) takes effect at the next transfer.
#include "lxu/codepage.h"
#include "lxu/ini.h"
#include "lxu/internet.h"

#include <charconv>
#include <string>

namespace lxu {
namespace {

template <class Number> void ReadNumber(const char* key, Number& value) {
    std::string text;
    if (!GetIniValue("Internet", key, text, eIniSettings, 0)) return;
    Number read{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    // A value that is not a whole positive number keeps the default.
    if (error == std::errc() && stop == end && read > 0) value = read;
}

} // namespace

InternetSettings ReadInternetSettings() {
    InternetSettings settings;
    ReadNumber("ConnectTimeout", settings.connectTimeoutSeconds);
    ReadNumber("LowSpeedTime", settings.lowSpeedTimeSeconds);
    ReadNumber("LowSpeedLimit", settings.lowSpeedLimitBytes);
    ReadNumber("MaxRedirects", settings.maxRedirects);
    ReadNumber("MaxResourceBytes", settings.maxResourceBytes);
    ReadNumber("MaxSavingBytes", settings.maxSavingBytes);
    ReadNumber("MaxSavingResources", settings.maxSavingResources);
    ReadNumber("MaxNestingDepth", settings.maxNestingDepth);
    std::string caFile;
    if (GetIniValue("Internet", "CAFile", caFile, eIniSettings, 0)) settings.caFile = PCharToWstring(caFile);
    return settings;
}

} // namespace lxu
