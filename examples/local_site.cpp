// The host's own loopback server.
#include "local_site.h"

namespace host {

LocalSite::LocalSite(const std::filesystem::path& folder) {
    ok_ = server_.set_mount_point("/", folder.string());
    port_ = ok_ ? server_.bind_to_any_port("127.0.0.1") : -1;
    if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
}

LocalSite::~LocalSite() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
}

std::wstring LocalSite::Url(const std::string& path) const {
    const std::string url = "http://127.0.0.1:" + std::to_string(port_) + path;
    return std::wstring(url.begin(), url.end());
}

} // namespace host
