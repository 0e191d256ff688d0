#pragma once
// A web server of the test's own, on 127.0.0.1 at a port the system picks, plain or with TLS.
// The test sets its routes before Start; the server counts the requests per path and keeps the
// Authorization header of each request.
#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testweb {

class LocalWebServer {
public:
    // A plain HTTP server.
    LocalWebServer();
    // An HTTPS server with the certificate and key files.
    LocalWebServer(const std::string& certFile, const std::string& keyFile);
    ~LocalWebServer();
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    // The routes; set them before Start.
    httplib::Server& Routes() { return *server_; }
    // Answers GET `path` with `body` (a fixed answer).
    void Serve(const std::string& path, std::string body, std::string contentType = "text/html", int status = 200);
    // Binds a free port and serves in a thread of its own; false when no port could be bound.
    bool Start();
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https) followed by `path`.
    std::string Url(const std::string& path = "/") const;
    // Requests received for `path` (without its query).
    int Requests(const std::string& path) const;
    int TotalRequests() const;
    // The Authorization headers received, one per request ("" for a request without one).
    std::vector<std::string> Authorizations() const;

private:
    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, int> requests_;
    std::vector<std::string> authorizations_;
};

// Settings of the Internet transfers for one test: a settings INI of its own, holding the given
// lines under [Internet] (e.g. "MaxResourceBytes=1048576"), in force until destruction.
class ScopedInternetSettings {
public:
    explicit ScopedInternetSettings(const std::vector<std::string>& lines);
    ~ScopedInternetSettings();
    ScopedInternetSettings(const ScopedInternetSettings&) = delete;
    ScopedInternetSettings& operator=(const ScopedInternetSettings&) = delete;

private:
    std::string file_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// A self-signed certificate for 127.0.0.1 made with openssl in `folder`; false when openssl fails.
bool MakeTestCertificate(const std::string& folder, std::string& certFile, std::string& keyFile);

// Keeps requests to loopback away from any proxy the environment names (libcurl honours them).
void BypassProxiesForLoopback();

} // namespace testweb
