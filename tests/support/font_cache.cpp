#include "font_cache.h"

#include <fontconfig/fontconfig.h>
#include <string>

namespace lxdtest {

int CachedFonts(const std::filesystem::path& folder) {
    FcConfig* config = FcConfigCreate();
    const char* xml = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"
                      "<fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml), FcFalse);
    std::string name = folder.string();
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    FcCache* cache = FcDirCacheLoad(reinterpret_cast<const FcChar8*>(name.c_str()), config, nullptr);
    const int count = cache ? FcCacheNumFont(cache) : -1;
    if (cache) FcDirCacheUnload(cache);
    FcConfigDestroy(config);
    return count;
}

} // namespace lxdtest
