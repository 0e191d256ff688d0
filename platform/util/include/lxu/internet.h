#pragma once
// Downloads over HTTP and HTTPS. A connection (LxuInetCopy) belongs to one site, the scheme, host
// and port of the address given to AccessSite; the credentials recorded with it are sent to that
// site alone, and its requests reuse one connection. Only http and https are spoken, for the first
// request and for redirects; TLS peers and host names are always verified, against the system's
// certificates or the file the settings name. Files are written under "name.part" beside their
// target and renamed when complete; a failed or cancelled transfer leaves nothing under either
// name.
//
// Settings (settings INI, section [Internet]; defaults in brackets): ConnectTimeout seconds [15];
// LowSpeedTime seconds [30] below LowSpeedLimit bytes per second [1] abandon a transfer;
// MaxRedirects [5]; MaxResourceBytes [33554432]; CAFile [empty: the system's certificates]; and,
// for the callers that save whole pages, MaxSavingBytes [268435456], MaxSavingResources [500] and
// MaxNestingDepth [8].
#include "lxu/export.h"
#include "lxu/types.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// Progress of a transfer: bytes arrived so far and the size announced (0 when unknown); false
// stops the transfer.
typedef bool (*LxuTransferCallback)(DWORD current, DWORD total, void* context);

namespace lxu {

struct InternetSettings {
    long connectTimeoutSeconds = 15;
    long lowSpeedTimeSeconds = 30;
    long lowSpeedLimitBytes = 1;
    long maxRedirects = 5;
    std::uint64_t maxResourceBytes = 32ull << 20;
    std::wstring caFile;
    std::uint64_t maxSavingBytes = 256ull << 20;
    DWORD maxSavingResources = 500;
    int maxNestingDepth = 8;
};

// The [Internet] settings as the settings INI holds them now, defaults for what it leaves out.
LXU_API InternetSettings ReadInternetSettings();

// `reference` resolved against the absolute address `base` (RFC 3986); "" when either cannot be
// parsed. `base` may be empty for an absolute reference. Blanks and bytes outside ASCII are
// percent-encoded.
LXU_API std::string ResolveWebAddress(const std::string& base, const std::string& reference);
// The site of an absolute http or https address, "scheme://host:port" in lower case with the
// scheme's port filled in; "" for any other address.
LXU_API std::string WebSiteOf(const std::string& address);

} // namespace lxu

// The progress side shared by the Internet transfers.
class LXU_API LxuInternet {
public:
    LxuInternet();
    virtual ~LxuInternet();
    // The host's progress callback and its context (null: none). It is called each time at least
    // one transfer block more has arrived, and once at the end.
    virtual void SetCallback(LxuTransferCallback callback, void* context);
    // Bytes of a transfer block (1024 unless set; 0 is taken as 1).
    void SetTransferBlock(DWORD bytes);
    // Whether the last transfer was stopped by the callback.
    bool IsCancelled() const { return cancelled_; }

protected:
    // Reports `current` when a block more has arrived since the last report (or `last`); false
    // when the callback stops the transfer, which then counts as cancelled.
    bool ReportProgress(std::uint64_t current, std::uint64_t total, bool last);
    void BeginTransfer();

    LxuTransferCallback callback_ = nullptr;
    void* context_ = nullptr;
    DWORD block_ = 1024;
    std::uint64_t reported_ = 0;
    bool cancelled_ = false;
};

// One connection to one site.
class LXU_API LxuInetCopy : public LxuInternet {
public:
    LxuInetCopy();
    ~LxuInetCopy() override;
    LxuInetCopy(const LxuInetCopy&) = delete;
    LxuInetCopy& operator=(const LxuInetCopy&) = delete;

    // Checks that `address` is an absolute http or https address and records its site, the
    // address as the current resource, and the credentials (empty user: none). No request is made
    // here. `keepConnection` and `reserved` are accepted for the callers that pass them.
    bool AccessSite(const std::wstring& address, const std::wstring& user, const std::wstring& password,
                    bool keepConnection, void* reserved);
    // Makes `address` (absolute, on the recorded site) the current resource; false for an address
    // of another site or scheme, or before AccessSite. `binary` and `reload` change nothing.
    bool OpenFile(const std::wstring& address, bool binary, bool reload, void* reserved);
    // Downloads the current resource; false on any failure (network, TLS, an HTTP status of 400 or
    // more, the size limit, a cancel), `content` then empty.
    bool DownLoadToMemory(std::string& content);
    // Downloads the current resource to `path` (through "path.part").
    bool DownLoadToLocalFile(const std::wstring& path);

    // At most this many bytes per resource (0: the settings' MaxResourceBytes).
    void SetMaxBytes(std::uint64_t bytes) { maxBytes_ = bytes; }
    // The address of the last download after its redirects (relative references of a page
    // resolve against it); the current resource before any download.
    const std::string& EffectiveAddress() const { return effective_; }
    // The HTTP status of the last download (0 when none came).
    long LastStatus() const { return status_; }
    // The recorded site ("scheme://host:port"), empty before AccessSite.
    const std::string& Site() const { return site_; }

private:
    struct Handle;
    struct Sink;
    bool Perform(std::string* memory, std::FILE* file);
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* sink);

    std::unique_ptr<Handle> handle_;
    std::string site_, current_, effective_;
    std::string user_, password_;
    std::uint64_t maxBytes_ = 0;
    long status_ = 0;
};
