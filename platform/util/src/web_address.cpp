// Web addresses: references resolved against the address of their document, and the site an
// address belongs to, through libcurl's URL parser (RFC 3986).
#include "lxu/internet.h"

#include "lxu/codepage.h"

#include <curl/curl.h>

#include <memory>

namespace lxu {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
    std::unique_ptr<char, TextDeleter> owned(text);
    return text;
}

} // namespace

std::string ResolveWebAddress(const std::string& base, const std::string& reference) {
    Url url(curl_url());
    if (!url) return {};
    // Blanks and bytes outside ASCII are not allowed in an address as written; encode them.
    std::string written;
    for (unsigned char c : reference) {
        static const char hex[] = "0123456789ABCDEF";
        if (c == ' ' || c >= 0x80) {
            written += '%';
            written += hex[c >> 4];
            written += hex[c & 15];
        } else if (c < 0x20 || c == 0x7F) {
            continue; // tabs and line breaks inside an attribute value are not part of it
        } else {
            written += static_cast<char>(c);
        }
    }
    if (!base.empty() && curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return {};
    if (curl_url_set(url.get(), CURLUPART_URL, written.c_str(), 0) != CURLUE_OK) return {};
    // The fragment names a place in the document, not another resource.
    curl_url_set(url.get(), CURLUPART_FRAGMENT, nullptr, 0);
    return Part(url.get(), CURLUPART_URL);
}

std::string WebSiteOf(const std::string& address) {
    Url url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return {};
    const std::string scheme = Cp1252ToLower(Part(url.get(), CURLUPART_SCHEME));
    if (scheme != "http" && scheme != "https") return {};
    const std::string host = Cp1252ToLower(Part(url.get(), CURLUPART_HOST));
    const std::string port = Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (host.empty() || port.empty()) return {};
    return scheme + "://" + host + ":" + port;
}

} // namespace lxu
