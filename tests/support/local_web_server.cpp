#include "local_web_server.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace testweb {

LocalWebServer::LocalWebServer() : server_(std::make_unique<httplib::Server>()) {}

LocalWebServer::LocalWebServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), tls_(true) {}

LocalWebServer::~LocalWebServer() { Stop(); }

void LocalWebServer::Serve(const std::string& path, std::string body, std::string contentType, int status) {
    server_->Get(path, [body = std::move(body), contentType = std::move(contentType), status](
                           const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, contentType.c_str());
    });
}

bool LocalWebServer::Start() {
    BypassProxiesForLoopback();
    if (!server_->is_valid()) return false;
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requests_[req.path];
        authorizations_.push_back(req.get_header_value("Authorization"));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, ended] {
        server_->listen_after_bind();
        *ended = true;
    });
    // A stop that comes before the server runs is lost and the listening thread never ends.
    while (!server_->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !*ended;
}

void LocalWebServer::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string LocalWebServer::Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalWebServer::Requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

int LocalWebServer::TotalRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int total = 0;
    for (const auto& [path, count] : requests_) total += count;
    return total;
}

std::vector<std::string> LocalWebServer::Authorizations() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return authorizations_;
}

ScopedInternetSettings::ScopedInternetSettings(const std::vector<std::string>& lines) {
    if (const char* previous = std::getenv("LXD_SETTINGS_INI")) {
        previous_ = previous;
        hadPrevious_ = true;
    }
    file_ = (std::filesystem::temp_directory_path() / ("lxd-internet-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".ini"))
                .string();
    std::ofstream out(file_, std::ios::binary);
    out << "[Internet]\r\n";
    for (const std::string& line : lines) out << line << "\r\n";
    out.close();
    setenv("LXD_SETTINGS_INI", file_.c_str(), 1);
}

ScopedInternetSettings::~ScopedInternetSettings() {
    if (hadPrevious_)
        setenv("LXD_SETTINGS_INI", previous_.c_str(), 1);
    else
        unsetenv("LXD_SETTINGS_INI");
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

bool MakeTestCertificate(const std::string& folder, std::string& certFile, std::string& keyFile) {
    certFile = folder + "/cert.pem";
    keyFile = folder + "/key.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                                " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                keyFile + "' -out '" + certFile + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void BypassProxiesForLoopback() {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
}

} // namespace testweb
