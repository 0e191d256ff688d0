// Secrets kept in configuration, encrypted with a key that only the user can read.
#include "lxu/product.h"

#include "lxu/paths.h"
#include "rawfile.h"
#include "utf8.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lxu {
namespace {

constexpr char kPrefix[] = "lxs1:";

// Key bytes wiped when they go.
struct Key {
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

bool ReadAll(int fd, unsigned char* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, out + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Reads the user's key; with `create`, makes it first when there is none.
bool LoadKey(Key& key, bool create) {
    if (sodium_init() < 0) return false;
    const std::filesystem::path file = ToOsPath(SecretKeyFilePath());
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT && create) {
        std::error_code ec;
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (out >= 0) {
            randombytes_buf(key.bytes, sizeof key.bytes);
            const bool written = detail::WriteAll(out, key.bytes, sizeof key.bytes) && ::fsync(out) == 0;
            ::close(out);
            if (!written) {
                ::unlink(file.c_str());
                return false;
            }
        }
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) return false;
    struct stat st {};
    const bool private_file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                              (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(sizeof key.bytes);
    const bool ok = private_file && ReadAll(fd, key.bytes, sizeof key.bytes);
    ::close(fd);
    return ok;
}

} // namespace

std::wstring SecretKeyFilePath() {
    if (const char* env = std::getenv("LXD_SECRET_KEY"); env && *env) return FromOsPath(env);
    const char* home = std::getenv("HOME");
    return FromOsPath(std::filesystem::path(home && *home ? home : ".") / ".config" / "lxd" / "secret.key");
}

bool ProtectSecret(const std::wstring& secret, std::string& protectedText) {
    protectedText.clear();
    Key key;
    if (!LoadKey(key, true)) return false;
    std::string plain;
    for (wchar_t c : secret)
        detail::AppendUtf8(plain, static_cast<char32_t>(c) > 0x10FFFF ? U'?' : c);
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), box.data(),
                          key.bytes);
    sodium_memzero(plain.data(), plain.size());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.find('\0'));
    protectedText = kPrefix + text;
    return true;
}

bool IsProtectedSecret(const std::string& storedText) {
    return storedText.compare(0, sizeof kPrefix - 1, kPrefix) == 0;
}

bool UnprotectSecret(const std::string& protectedText, std::wstring& secret) {
    secret.clear();
    const std::size_t prefix = sizeof kPrefix - 1;
    if (protectedText.compare(0, prefix, kPrefix) != 0) return false;
    const std::string text = protectedText.substr(prefix);
    std::vector<unsigned char> box(text.size());
    std::size_t length = 0;
    if (sodium_init() < 0 ||
        sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return false;
    Key key;
    if (!LoadKey(key, false)) return false;
    std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   box.data() + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, box.data(), key.bytes) != 0)
        return false;
    std::wstring decoded;
    bool valid = true;
    for (std::size_t i = 0; i < plain.size() && valid;) {
        char32_t cp = 0;
        const std::size_t len = detail::Utf8SequenceAt(plain, i, cp, true);
        if (len == 0) {
            valid = false;
        } else {
            decoded.push_back(static_cast<wchar_t>(cp));
            i += len;
        }
    }
    sodium_memzero(plain.data(), plain.size());
    if (!valid) return false;
    secret = std::move(decoded);
    return true;
}

} // namespace lxu
