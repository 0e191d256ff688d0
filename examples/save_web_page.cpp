// A web page saved for reading off-line: the host serves the sample site from a server of its
// own on 127.0.0.1, adds a URL item for its page to the sample library's briefcase, saves the
// page with its picture, frame and style sheet into the item's folder, shows what was saved and
// removes the saved copy again.
#include "host_commands.h"

#include "LxdLibrary.h"
#include "LxdUrlMediaDO.h"
#include "local_site.h"
#include "sample_cases.h"
#include "lxu/paths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

namespace host {
namespace {

bool CountBlocks(DWORD, DWORD, void* context) {
    ++*static_cast<int*>(context);
    return true;
}

} // namespace

bool SaveWebPage(const HostContext& ctx) {
    // The server is our own, on loopback: no proxy stands between.
    setenv("no_proxy", "127.0.0.1", 1);
    LocalSite site(ctx.data / "site");
    if (!site.Running()) {
        std::cerr << "cannot serve the sample site\n";
        return false;
    }
    auto library = StartSampleLibrary(ctx, LXD_INIT_COMPLETE);
    if (!library) return false;

    LxdUrlMediaDO item;
    item.Init(library.get());
    item.SetURL(site.Url("/index.html"));
    std::wstring name = L"River gauges";
    item.SetName(name);
    if (!AddUrlItemToFirstBinder(*library, item)) {
        std::cerr << "cannot add the URL item to the briefcase\n";
        return false;
    }
    std::cout << "  URL item \"" << Narrow(name) << "\" for " << Narrow(item.GetURL(true, true)) << "\n";

    int progressCalls = 0;
    bool cancelled = false;
    if (!item.PrepareForFreeze(library.get(), name) ||
        !item.FreezeUrl(&CountBlocks, &progressCalls, &cancelled, library.get())) {
        std::cerr << "cannot save the page" << (cancelled ? " (cancelled)" : "") << "\n";
        return false;
    }
    const fs::path folder = lxu::ToOsPath(item.GetURL(false, false)).lexically_normal().parent_path();
    std::cout << "  saved (kind " << item.GetDOType() << ", " << progressCalls << " progress calls) into "
              << folder.parent_path().filename().string() << "/" << folder.filename().string() << ":\n";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        std::cout << "    " << file.filename().string() << " (" << fs::file_size(file) << " bytes)\n";
    const fs::path page = lxu::ToOsPath(item.GetURL(false, true));
    std::cout << "  its page, rewritten to work from there:\n";
    std::ifstream in(page, std::ios::binary);
    for (std::string line; std::getline(in, line);) std::cout << "    | " << line << "\n";
    std::cout << "  open it: file://" << page.string() << "\n";

    if (!item.UnfreezeURL(library.get())) {
        std::cerr << "cannot remove the saved copy\n";
        return false;
    }
    const bool gone = !fs::exists(folder);
    std::cout << "  unsaved (kind " << item.GetDOType() << "): the folder is " << (gone ? "gone" : "STILL THERE")
              << "\n";
    return gone && item.GetDOType() == LXD_DO_URL_MEDIA;
}

} // namespace host
