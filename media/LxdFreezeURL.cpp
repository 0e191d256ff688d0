// The page saver: the download state of one saving (connections by site, the fetched resources
// with their local names, the limits used) and the fetches its parsers ask for.
//
// Every resource is looked up by its resolved absolute address (letter case aside) before it is
// downloaded, so that it is fetched once per saving; an address is recorded with its local name
// before its download starts, so that a page naming itself, or two frames naming each other,
// find it there. Limits of a saving: MaxSavingBytes over the page and everything saved with it,
// MaxSavingResources downloads besides the page itself, and frames and refresh targets nested at
// most MaxNestingDepth deep; a resource past a limit is a failed fetch.
#include "LxdFreezeURL.h"

#include "LxdFreezeParser.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The extension of a local name: the last path segment's text after its last ".", when it is
// one to eight ASCII letters and digits; otherwise the kind's own.
std::string ExtensionOf(const std::string& address, LxdFreezeURL::Kind kind) {
    std::string path = address.substr(0, address.find_first_of("?#"));
    const std::size_t scheme = path.find("://");
    const std::size_t pathStart = scheme == std::string::npos ? 0 : path.find('/', scheme + 3);
    path = pathStart == std::string::npos ? std::string() : path.substr(pathStart);
    const std::string segment = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const std::size_t dot = segment.rfind('.');
    if (dot != std::string::npos) {
        const std::string extension = segment.substr(dot + 1);
        const bool plain =
            !extension.empty() && extension.size() <= 8 &&
            std::all_of(extension.begin(), extension.end(), [](unsigned char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            });
        if (plain) return "." + extension;
    }
    switch (kind) {
    case LxdFreezeURL::kImage:
        return ".gif";
    case LxdFreezeURL::kStyleSheet:
        return ".css";
    default:
        return ".html";
    }
}

std::wstring Wide(const std::string& ascii) {
    return LxuParseUtils::WstringOfTag(ascii);
}

// An HTML page where a picture was expected (an error page served with 200).
bool LooksLikePage(const std::wstring& path) {
    std::string head;
    if (ReadFileIntoString(path, head, 128) == 0) return true; // unreadable or empty: no picture
    head = lxu::Cp1252ToLower(head);
    return head.find("<html") != std::string::npos || head.find("<title") != std::string::npos;
}

} // namespace

LxdFreezeURL::LxdFreezeURL() = default;
LxdFreezeURL::~LxdFreezeURL() = default;

void LxdFreezeURL::SetCallback(LxuTransferCallback callback, void* context) {
    m_callback = callback;
    m_context = context;
}

bool LxdFreezeURL::SavePage(const std::wstring& pageName, const std::wstring& address,
                            const std::wstring& folder, const std::wstring& title, const std::wstring& user,
                            const std::wstring& password) {
    m_cancelled = false;
    m_pageName = pageName;
    m_address = address;
    m_folder = folder;
    m_title = title;
    m_user = user;
    m_password = password;
    m_frames = m_images = m_links = m_styleSheets = 0;
    m_fetched.clear();
    m_sites.clear();
    m_limits = lxu::ReadInternetSettings();
    m_bytes = 0;
    m_resources = 0;
    if (!lxu::IsSafeRelativeName(pageName)) return false;
    const bool saved = DownloadAndSave();
    // The connections and the credentials end with the saving.
    m_sites.clear();
    m_page.reset();
    m_user.clear();
    m_password.clear();
    return saved;
}

bool LxdFreezeURL::DownloadAndSave() {
    m_page = std::make_unique<LxuInetCopy>();
    m_page->SetCallback(m_callback, m_context);
    m_page->SetTransferBlock(1024);
    if (!m_page->AccessSite(m_address, m_user, m_password, true, nullptr)) return false;
    m_page->SetMaxBytes(std::min(m_limits.maxResourceBytes, m_limits.maxSavingBytes));
    std::string page;
    if (!m_page->DownLoadToMemory(page)) {
        m_cancelled = m_page->IsCancelled();
        return false;
    }
    m_bytes = page.size();
    LxdFreezeParser parser(this, 0, 0, m_page->EffectiveAddress());
    const bool written = parser.Save(page, LocalPath(m_pageName));
    return written && !m_cancelled;
}

bool LxdFreezeURL::FetchPage(Kind kind, const std::string& base, const std::string& reference, int depth,
                             int nesting, std::string& localName) {
    localName.clear();
    if (m_cancelled || depth >= m_maxLinkDepth) return false;
    const std::string address = Resolve(base, reference);
    if (address.empty()) return false;
    if (const Fetched* known = Find(address)) {
        localName = known->localName;
        return !known->failed;
    }
    if (nesting > m_limits.maxNestingDepth) return false;
    const std::size_t entry = Record(kind, address);
    const std::string name = m_fetched[entry].localName;
    std::string content;
    LxuInetCopy* connection = nullptr;
    bool saved = Download(address, &content, {}, connection);
    if (saved) {
        LxdFreezeParser parser(this, depth, nesting, connection->EffectiveAddress());
        saved = parser.Save(content, LocalPath(Wide(name)));
    }
    if (!saved) {
        m_fetched[entry].failed = true;
        return false;
    }
    localName = name;
    return !m_cancelled;
}

bool LxdFreezeURL::FetchFile(Kind kind, const std::string& base, const std::string& reference,
                             std::string& localName) {
    localName.clear();
    if (m_cancelled) return false;
    const std::string address = Resolve(base, reference);
    if (address.empty()) return false;
    if (const Fetched* known = Find(address)) {
        localName = known->localName;
        return !known->failed;
    }
    const std::size_t entry = Record(kind, address);
    const std::wstring path = LocalPath(Wide(m_fetched[entry].localName));
    LxuInetCopy* connection = nullptr;
    bool saved = Download(address, nullptr, path, connection);
    if (saved && kind == kImage && LooksLikePage(path)) saved = false;
    if (!saved) {
        m_fetched[entry].failed = true;
        std::error_code ignored;
        std::filesystem::remove(lxu::ToOsPath(path), ignored);
        return false;
    }
    localName = m_fetched[entry].localName;
    return true;
}

const LxdFreezeURL::Fetched* LxdFreezeURL::Find(const std::string& address) const {
    for (const Fetched& f : m_fetched)
        if (Ieq(f.address, address)) return &f;
    return nullptr;
}

std::size_t LxdFreezeURL::Record(Kind kind, const std::string& address) {
    const char* word = "Link";
    std::uint32_t number = 0;
    switch (kind) {
    case kImage:
        word = "Image", number = ++m_images;
        break;
    case kFrame:
        word = "Frame", number = ++m_frames;
        break;
    case kStyleSheet:
        word = "Stylesheet", number = ++m_styleSheets;
        break;
    case kLink:
        number = ++m_links;
        break;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%s%u", word, static_cast<unsigned>(number));
    m_fetched.push_back({address, false, name + ExtensionOf(address, kind)});
    return m_fetched.size() - 1;
}

std::string LxdFreezeURL::Resolve(const std::string& base, const std::string& reference) {
    std::string address = lxu::ResolveWebAddress(base, reference);
    if (lxu::WebSiteOf(address).empty()) address.clear(); // only http and https are fetched
    return address;
}

std::wstring LxdFreezeURL::LocalPath(const std::wstring& localName) const {
    std::wstring path = m_folder;
    if (!path.empty() && path.back() != L'/' && path.back() != L'\\') path += L'/';
    return path + localName;
}

LxuInetCopy* LxdFreezeURL::ConnectionFor(const std::string& address) {
    const std::string site = lxu::WebSiteOf(address);
    if (site.empty()) return nullptr; // only http and https are fetched
    if (site == m_page->Site())
        return m_page->OpenFile(Wide(address), false, true, nullptr) ? m_page.get() : nullptr;
    std::unique_ptr<LxuInetCopy>& connection = m_sites[site];
    if (connection)
        return connection->OpenFile(Wide(address), false, true, nullptr) ? connection.get() : nullptr;
    connection = std::make_unique<LxuInetCopy>();
    connection->SetCallback(m_callback, m_context);
    connection->SetTransferBlock(1024);
    if (connection->AccessSite(Wide(address), L"", L"", true, nullptr)) return connection.get();
    connection.reset();
    return nullptr;
}

bool LxdFreezeURL::Download(const std::string& address, std::string* content, const std::wstring& path,
                            LxuInetCopy*& used) {
    if (m_resources >= m_limits.maxSavingResources || m_bytes >= m_limits.maxSavingBytes) return false;
    LxuInetCopy* connection = ConnectionFor(address);
    if (!connection) return false;
    ++m_resources;
    connection->SetMaxBytes(std::min(m_limits.maxResourceBytes, m_limits.maxSavingBytes - m_bytes));
    const bool ok = content ? connection->DownLoadToMemory(*content) : connection->DownLoadToLocalFile(path);
    if (connection->IsCancelled()) m_cancelled = true;
    if (!ok) return false;
    m_bytes += content ? content->size() : GetSizeOfFile(path);
    used = connection;
    return true;
}
