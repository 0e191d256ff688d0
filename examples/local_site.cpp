// The host's own loopback server, and a download from it as a reader's host makes one.
#include "local_site.h"

#include "host_commands.h"

#include "lxu/internet.h"
#include "lxu/paths.h"

#include <cstdlib>
#include <iostream>

namespace host {

// The port is bound before the thread starts, so Url can use it as soon as the constructor is
// done. If the folder cannot be mounted or no port is bound, no thread is started.
LocalSite::LocalSite(const std::filesystem::path& folder) {
    ok_ = server_.set_mount_point("/", folder.string());
    port_ = ok_ ? server_.bind_to_any_port("127.0.0.1") : -1;
    if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
}

LocalSite::~LocalSite() {
    // Without a thread there is nothing to stop. Otherwise stop() makes the listening call return
    // and join() waits for it; destroying a std::thread that is still joinable would end the
    // program.
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
}

std::wstring LocalSite::Url(const std::string& path) const {
    // `path` follows the port directly, so it has to begin with a slash.
    const std::string url = "http://127.0.0.1:" + std::to_string(port_) + path;
    return std::wstring(url.begin(), url.end());
}

bool DownloadFromOwnSite(const std::filesystem::path& file, const std::filesystem::path& folder,
                         const std::string& place, std::filesystem::path& downloaded) {
    namespace fs = std::filesystem;
    // The server is our own, on loopback: no proxy stands between.
    setenv("no_proxy", "127.0.0.1", 1);
    // The server offers the whole folder of `file` and runs until this function returns, which
    // covers the transfer.
    LocalSite site(file.parent_path());
    if (!site.Running()) {
        std::cerr << "cannot serve " << file.parent_path() << "\n";
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    downloaded = folder / file.filename();
    const std::wstring url = site.Url("/" + file.filename().string());
    LxuInetCopy transfer;
    if (!transfer.AccessSite(url, L"", L"", false, nullptr) ||
        !transfer.DownLoadToLocalFile(lxu::FromOsPath(downloaded))) {
        std::cerr << "cannot download " << Narrow(url) << " (status " << transfer.LastStatus() << ")\n";
        return false;
    }
    // Success means that both files have equal content, not just that the transfer reported none
    // of its own errors.
    const bool same = ReadFile(downloaded) == ReadFile(file);
    const std::uintmax_t size = fs::file_size(downloaded, ec);
    std::cout << "  downloaded " << Narrow(url) << " (status " << transfer.LastStatus() << ") into " << place
              << ": " << (ec ? 0 : size) << " bytes, " << (same ? "the served bytes" : "NOT the served bytes")
              << "\n";
    return same;
}

} // namespace host
