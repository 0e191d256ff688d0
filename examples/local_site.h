#pragma once
// A folder served over HTTP by the host itself on 127.0.0.1, on a port the system picks, for the
// commands that fetch something the way a reader's host would fetch it from a site.
#include <filesystem>
#include <string>
#include <thread>

#include <httplib.h>

namespace host {

class LocalSite {
public:
    // Serves `folder` at "/" until the end of the object.
    explicit LocalSite(const std::filesystem::path& folder);
    ~LocalSite();
    LocalSite(const LocalSite&) = delete;
    LocalSite& operator=(const LocalSite&) = delete;

    bool Running() const { return ok_ && port_ > 0; }
    // The address of `path` ("/name") on this server.
    std::wstring Url(const std::string& path) const;

private:
    httplib::Server server_;
    std::thread thread_;
    bool ok_ = false;
    int port_ = -1;
};

// Serves the folder of `file` on 127.0.0.1 and downloads the file from there into `folder` (called
// `place` in what it prints); `downloaded` names the copy. True when it holds the served bytes.
bool DownloadFromOwnSite(const std::filesystem::path& file, const std::filesystem::path& folder,
                         const std::string& place, std::filesystem::path& downloaded);

} // namespace host
