// Package files of any bytes through the OEB package reader and the OEB metadata: reading, every
// Dublin Core look-up, the manifest and the spine with their cursors. Nothing may crash, read past
// its input or hang.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "LxdOEBMetaData.h"
#include "LxdOEBPackage.h"
#include "LxdOebPackageManifest.h"
#include "LxdOebPackageSpine.h"
#include "lxu/paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("lxd-oeb-package-fuzz-" + std::to_string(getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    std::ofstream(Folder() / "book.opf", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::wstring folder = lxu::FromOsPath(Folder());

    LxdOEBPackage package;
    package.SetDir(folder);
    if (package.ReadFile()) {
        package.GetTitle();
        package.GetAuthor();
        package.GetRealISBN();
        package.GetSearchLanguage();

        LxdOebPackageManifest manifest;
        manifest.Load(package.GetManifest());
        for (std::uint32_t i = 0; manifest.GoToItem(i); ++i)
            if (manifest.m_currentItem->m_href.empty()) manifest.FindItem(manifest.m_currentItem->m_id, true);
        LxdOebPackageSpine spine;
        spine.Load(package.GetSpine());
        for (std::size_t i = 0; i <= spine.GetIdRefs().size(); ++i) manifest.FindItem(spine.NextIdRef(), true);
    }

    LxdOEBMetaData metadata;
    metadata.SetInputDirs(folder);
    metadata.LoadMetaData();
    metadata.GetAuthor();
    metadata.GetCopyright();
    metadata.GetPublisher();
    metadata.GetTextDate();
    metadata.GetOverviewPageNum();
    metadata.GetLexiquillID();
    metadata.GetTitle();
    return 0;
}
