#include "packer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>
#include <zip.h>
#include <zstd.h>

#include "zip_access.h"

namespace fs = std::filesystem;

namespace cxm {

namespace {

constexpr int kDeflateLevel = 6;
// Files from this size on are sampled; what is already compressed (images, fonts, memo files of
// compressed values) is stored, since deflating it costs much and gains nothing.
constexpr std::uint64_t kSampledFrom = 16 * 1024;
constexpr std::size_t kSampleSize = 64 * 1024;

bool LooksIncompressible(const fs::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!f) return false;
    std::vector<char> sample(kSampleSize);
    std::size_t n = std::fread(sample.data(), 1, sample.size(), f.get());
    if (n < kSampledFrom) return false;
    std::vector<char> packed(ZSTD_compressBound(n));
    std::size_t c = ZSTD_compress(packed.data(), packed.size(), sample.data(), n, 1);
    return !ZSTD_isError(c) && c > n - n / 32;
}

struct PackItem {
    std::string name;  // entry name, UTF-8, "/"-separated; a folder's ends in "/"
    fs::path file;
    std::uint64_t size = 0;
    bool folder = false;
};

// The files and folders below `request.folder` the wildcard selects, without `skip`.
short Collect(const AddRequest& request, const fs::path& skip, std::vector<PackItem>& items) {
    std::error_code ec;
    fs::path root = fs::path(request.folder);
    fs::path canonicalRoot = fs::weakly_canonical(root, ec);
    if (ec) return cx::kIoError;
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) return cx::kNoSuchFile;
    for (; it != end; it.increment(ec)) {
        if (ec) return cx::kIoError;
        const fs::directory_entry& entry = *it;
        fs::file_status status = entry.symlink_status(ec);
        if (ec) return cx::kIoError;
        std::string rel = entry.path().lexically_relative(root).generic_string();
        if (fs::is_directory(status)) {
            if (request.wildcard.MatchesEverything()) items.push_back({rel + "/", entry.path(), 0, true});
        } else if (fs::is_regular_file(status) && request.wildcard.Matches(rel)) {
            if (!skip.empty() && canonicalRoot / rel == skip) continue;
            std::uint64_t size = entry.file_size(ec);
            if (ec) return cx::kIoError;
            items.push_back({rel, entry.path(), size, false});
        }
        // Links, devices and pipes are not packed.
    }
    return cx::kOk;
}

// libzip does the writing when the archive is closed and reports it as a fraction.
struct Writing {
    Progress* progress;
    std::uint64_t total;
};

void OnProgress(zip_t*, double fraction, void* state) {
    auto* w = static_cast<Writing*>(state);
    w->progress->Advance(static_cast<std::uint64_t>(fraction * static_cast<double>(w->total)));
}

int OnCancel(zip_t*, void* state) { return static_cast<Writing*>(state)->progress->Cancelled() ? 1 : 0; }

short AddItem(zip_t* archive, const PackItem& item, bool encrypt) {
    if (item.folder) {
        if (zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0) return cx::kOk;
        return zip_error_code_zip(zip_get_error(archive)) == ZIP_ER_EXISTS ? cx::kOk
                                                                            : LastError(archive);
    }
    zip_source_t* source = zip_source_file(archive, item.file.c_str(), 0, -1);
    if (!source) return LastError(archive);
    zip_int64_t index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        return LastError(archive);
    }
    bool store = item.size >= kSampledFrom && LooksIncompressible(item.file);
    if (zip_set_file_compression(archive, zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 store ? 0 : kDeflateLevel) != 0 ||
        (encrypt && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, nullptr) != 0))
        return LastError(archive);
    return cx::kOk;
}

} // namespace

short Pack(const std::string& archive, const std::vector<AddRequest>& adds, const std::string& password,
           Progress& progress) {
    std::error_code ec;
    fs::path self = fs::exists(archive, ec) ? fs::weakly_canonical(archive, ec) : fs::path();
    std::vector<PackItem> items;
    for (const AddRequest& request : adds)
        if (short r = Collect(request, self, items); r < 0) return r;
    std::sort(items.begin(), items.end(), [](const PackItem& a, const PackItem& b) { return a.name < b.name; });
    items.erase(std::unique(items.begin(), items.end(),
                            [](const PackItem& a, const PackItem& b) { return a.name == b.name; }),
                items.end());

    int error = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE, &error);
    if (!za) {
        short r = error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS ? cx::kNotAnArchive : ResultOfZipError(error);
        return r < 0 ? r : cx::kFailed;
    }
    if (!password.empty()) zip_set_default_password(za, password.c_str());
    std::uint64_t total = 0;
    for (const PackItem& item : items) {
        if (short r = AddItem(za, item, !password.empty()); r < 0) {
            zip_discard(za);
            return r;
        }
        total += item.size;
    }
    if (zip_get_num_entries(za, 0) == 0) {
        zip_discard(za);
        return WriteEmptyArchive(archive) ? cx::kOk : cx::kIoError;
    }
    if (!progress.Begin(total)) {
        zip_discard(za);
        return cx::kCancelled;
    }
    Writing state{&progress, total};
    zip_register_progress_callback_with_state(za, 0.001, OnProgress, nullptr, &state);
    zip_register_cancel_callback_with_state(za, OnCancel, nullptr, &state);
    if (zip_close(za) != 0) {
        short r = progress.Cancelled() ? cx::kCancelled : LastError(za);
        zip_discard(za);
        return r < 0 ? r : cx::kFailed;
    }
    progress.End();
    return cx::kOk;
}

} // namespace cxm
