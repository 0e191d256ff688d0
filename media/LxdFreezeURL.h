#pragma once
// The page saver: downloads a web page with the pictures, frames, refresh targets, style sheets
// and embedded objects it needs into one folder, under numbered local names, and rewrites the
// page so that it works from there. Links to other pages lose their tags and keep their text;
// scripts and script-carrying attributes are dropped. Every reference resolves against the
// address of the document that holds it; only http and https are fetched, each address from its
// own site, and the saver's credentials go to the page's own site alone. A saving is bounded by
// the Internet settings (bytes and resources per saving, frame and refresh nesting).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lxu/internet.h"
#include "lxu/parse_utils.h"

class LxdFreezeURL : public LxuParseUtils {
public:
    // What a fetched resource is: a link (also a refresh target), an image (also backgrounds,
    // sounds, embedded objects and movies), a frame (also an inline frame), a style sheet.
    enum Kind : int { kLink = 1, kImage = 2, kFrame = 3, kStyleSheet = 4 };

    LxdFreezeURL();
    ~LxdFreezeURL();
    LxdFreezeURL(const LxdFreezeURL&) = delete;
    LxdFreezeURL& operator=(const LxdFreezeURL&) = delete;

    // The host's progress callback, handed to every connection of the saving.
    void SetCallback(LxuTransferCallback callback, void* context);
    // Saves the page at `address` as `folder` + `pageName` with its resources beside it; `title`,
    // when not empty, replaces the page's title. True when the page was saved and the user did
    // not cancel.
    bool SavePage(const std::wstring& pageName, const std::wstring& address, const std::wstring& folder,
                  const std::wstring& title, const std::wstring& user, const std::wstring& password);
    bool IsCancelled() const { return m_cancelled; }

    // The parser's side (a page being saved calls these).
    // Fetches an HTML page (kLink, kFrame) found in the document at `base`, saving it rewritten
    // in turn; `depth` counts links, `nesting` frames and refresh targets. True with its local
    // name.
    bool FetchPage(Kind kind, const std::string& base, const std::string& reference, int depth, int nesting,
                   std::string& localName);
    // Fetches a file (kImage, kStyleSheet) and saves its bytes unchanged.
    bool FetchFile(Kind kind, const std::string& base, const std::string& reference, std::string& localName);
    int MaxLinkDepth() const { return m_maxLinkDepth; }
    const std::wstring& Title() const { return m_title; }
    bool Cancelled() const { return m_cancelled; }

private:
    struct Fetched {
        std::string address; // resolved, absolute
        bool failed = false;
        std::string localName;
    };
    // The page and, through its parser, everything saved with it.
    bool DownloadAndSave();
    // The entry of an address (letter case aside), null when it was never fetched.
    const Fetched* Find(const std::string& address) const;
    // Records `address` with its new local name (the kind's next number); the entry's index.
    std::size_t Record(Kind kind, const std::string& address);
    // The absolute http or https address `reference` of the document at `base` stands for; ""
    // for any other.
    static std::string Resolve(const std::string& base, const std::string& reference);
    // The connection for an absolute http or https address: the page connection for the page's
    // own site, one of its own (without credentials) for every other; null when the site cannot
    // be opened.
    LxuInetCopy* ConnectionFor(const std::string& address);
    // Downloads a resource of the page into `content` or, when null, to `path`, within the
    // saving's limits; the connection used into `used`.
    bool Download(const std::string& address, std::string* content, const std::wstring& path,
                  LxuInetCopy*& used);
    // The path of a file of the saving in its folder.
    std::wstring LocalPath(const std::wstring& name) const;

    std::unique_ptr<LxuInetCopy> m_page;
    std::map<std::string, std::unique_ptr<LxuInetCopy>> m_sites; // by site, the page's own aside
    std::uint32_t m_frames = 0, m_images = 0, m_links = 0, m_styleSheets = 0;
    std::vector<Fetched> m_fetched;
    std::wstring m_folder, m_pageName, m_address, m_user, m_password, m_title;
    int m_maxLinkDepth = 1;
    bool m_cancelled = false;
    LxuTransferCallback m_callback = nullptr;
    void* m_context = nullptr;
    // The saving's limits, read when it starts, and what it has used of them.
    lxu::InternetSettings m_limits;
    std::uint64_t m_bytes = 0;
    unsigned long m_resources = 0;
};

namespace lxd {
// Drops the scripts of a saved HTML file in place, as the saver drops them, fetching nothing:
// script elements with their content, attributes named "on..." and "srcdoc", attributes whose
// value holds "(" or ")" on the saver's tags, attributes beginning "javascript:", "vbscript:" or
// "data:text/html", refreshes to such addresses, and the tokens that would hide markup from these
// rules where a browser reads raw text (LxdPageScripts.h). False when the file cannot be read or
// written.
bool StripPageScripts(const std::wstring& path);
} // namespace lxd
