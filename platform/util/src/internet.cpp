// Connections to web sites over libcurl: one easy handle per connection, so that the requests
// to its site reuse one connection. Only http and https are spoken, redirects included; TLS
// peers and host names are always verified; libcurl's verbose output stays off, so neither
// credentials nor addresses are logged.
#include "lxu/internet.h"

#include "lxu/codepage.h"
#include "lxu/paths.h"
#include "utf8.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Characters of the code page as their bytes, anything else as UTF-8: a narrow text that came
// widened from a page goes back to the bytes it was.
std::string AddressBytes(const std::wstring& text) {
    std::string out;
    for (wchar_t ch : text) {
        const unsigned char byte = lxu::WideToCp1252(ch);
        if (byte != '?' || ch == L'?')
            out += static_cast<char>(byte);
        else
            lxu::detail::AppendUtf8(out, static_cast<char32_t>(ch));
    }
    return out;
}

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t ch : text) lxu::detail::AppendUtf8(out, static_cast<char32_t>(ch));
    return out;
}

} // namespace

// ---- progress -------------------------------------------------------------------------------

LxuInternet::LxuInternet() = default;
LxuInternet::~LxuInternet() = default;

void LxuInternet::SetCallback(LxuTransferCallback callback, void* context) {
    callback_ = callback;
    context_ = context;
}

void LxuInternet::SetTransferBlock(DWORD bytes) { block_ = bytes ? bytes : 1; }

void LxuInternet::BeginTransfer() {
    reported_ = 0;
    cancelled_ = false;
}

bool LxuInternet::ReportProgress(std::uint64_t current, std::uint64_t total, bool last) {
    if (!callback_ || cancelled_) return !cancelled_;
    if (!last && current - reported_ < block_) return true;
    reported_ = current;
    if (!callback_(static_cast<DWORD>(current), static_cast<DWORD>(total), context_)) cancelled_ = true;
    return !cancelled_;
}

// ---- the connection -------------------------------------------------------------------------

struct LxuInetCopy::Handle {
    CURL* easy = nullptr;
    Handle() {
        InitCurlOnce();
        easy = curl_easy_init();
    }
    ~Handle() {
        if (easy) curl_easy_cleanup(easy);
    }
};

// Where a transfer's bytes go, and how many may come.
struct LxuInetCopy::Sink {
    LxuInetCopy* connection;
    CURL* easy;
    std::string* memory;
    std::FILE* file;
    std::uint64_t received = 0;
    std::uint64_t limit = 0;
    bool tooLarge = false;
};

std::size_t LxuInetCopy::Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& to = *static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (to.received + bytes > to.limit) {
        to.tooLarge = true;
        return 0;
    }
    if (to.memory) to.memory->append(data, bytes);
    if (to.file && std::fwrite(data, 1, bytes, to.file) != bytes) return 0;
    to.received += bytes;
    curl_off_t total = -1;
    curl_easy_getinfo(to.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    return to.connection->ReportProgress(to.received, total > 0 ? static_cast<std::uint64_t>(total) : 0, false) ? bytes
                                                                                                               : 0;
}

LxuInetCopy::LxuInetCopy() = default;
LxuInetCopy::~LxuInetCopy() = default;

bool LxuInetCopy::AccessSite(const std::wstring& address, const std::wstring& user, const std::wstring& password,
                             bool, void*) {
    const std::string absolute = lxu::ResolveWebAddress({}, AddressBytes(address));
    const std::string site = lxu::WebSiteOf(absolute);
    if (site.empty()) return false;
    // A connection belongs to one site: another site starts from a fresh handle.
    if (site != site_) handle_.reset();
    site_ = site;
    current_ = effective_ = absolute;
    user_ = Utf8(user);
    password_ = Utf8(password);
    status_ = 0;
    return true;
}

bool LxuInetCopy::OpenFile(const std::wstring& address, bool, bool, void*) {
    if (site_.empty()) return false;
    const std::string absolute = lxu::ResolveWebAddress({}, AddressBytes(address));
    if (absolute.empty() || lxu::WebSiteOf(absolute) != site_) return false;
    current_ = effective_ = absolute;
    status_ = 0;
    return true;
}

bool LxuInetCopy::DownLoadToMemory(std::string& content) {
    content.clear();
    if (Perform(&content, nullptr)) return true;
    content.clear();
    return false;
}

bool LxuInetCopy::DownLoadToLocalFile(const std::wstring& path) {
    const std::filesystem::path target = lxu::ToOsPath(path);
    std::filesystem::path part = target;
    part += ".part";
    std::error_code ignored;
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) {
        BeginTransfer();
        return false;
    }
    bool ok = Perform(nullptr, file);
    ok = std::fflush(file) == 0 && ok;
    ok = ok && ::fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        std::filesystem::rename(part, target, ignored);
        ok = !ignored;
    }
    if (!ok) {
        std::filesystem::remove(part, ignored);
        std::filesystem::remove(target, ignored);
    }
    return ok;
}

bool LxuInetCopy::Perform(std::string* memory, std::FILE* file) {
    BeginTransfer();
    status_ = 0;
    if (site_.empty() || current_.empty()) return false;
    if (!handle_) handle_ = std::make_unique<Handle>();
    CURL* easy = handle_->easy;
    if (!easy) return false;

    const lxu::InternetSettings settings = lxu::ReadInternetSettings();
    Sink sink{this, easy, memory, file};
    sink.limit = maxBytes_ ? maxBytes_ : settings.maxResourceBytes;

    // A reset keeps the handle's connections, so the next request to the site reuses them.
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, current_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedLimitBytes);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedTimeSeconds);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = lxu::ToOsPath(settings.caFile).string();
    if (!settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.limit));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "LxdData");
    if (!user_.empty()) {
        // Sent to the recorded site only: libcurl drops them on a redirect to another host.
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(easy, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, password_.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &LxuInetCopy::Receive);

    const CURLcode result = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    status_ = status;
    char* effective = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) effective_ = effective;
    // The handle keeps only what is not secret: the credentials leave it with the transfer.
    curl_easy_setopt(easy, CURLOPT_USERNAME, nullptr);
    curl_easy_setopt(easy, CURLOPT_PASSWORD, nullptr);
    if (result != CURLE_OK || status_ >= 400 || sink.tooLarge || cancelled_) return false;
    curl_off_t total = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    return ReportProgress(sink.received, total > 0 ? static_cast<std::uint64_t>(total) : 0, true);
}
