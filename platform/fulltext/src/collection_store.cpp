/*
 * Opens or creates collection folders and shares one store per folder within the process.
 * OpenStore checks the folder name, makes the folder's parts when asked, and looks its canonical
 * path up in a registry of weak pointers, so a store goes away with its last owner. Writing is
 * counted: AcquireWriter opens the index for the first user and ReleaseWriter closes it after the
 * last, so the calls must be paired. Readers see written changes after a commit and the reopen in
 * Reader.
 */
#include "collection_store.h"

#include <lxu/config.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace lxft {
namespace fs = std::filesystem;

Store::Store(std::string folder, bool writable) : folder_(std::move(folder)), writable_(writable) {
    reader_.emplace(IndexPath());
}

std::string Store::IndexPath() const { return (fs::path(folder_) / "index").string(); }
std::string Store::StyleFile() const { return (fs::path(folder_) / "Style" / "Style.zon").string(); }

Xapian::Database& Store::Reader() {
    reader_->reopen();
    return *reader_;
}

void Store::AcquireWriter() {
    // The count rises after the opening, so when the lock is held elsewhere and this throws, no
    // release is owed.
    if (!writer_) writer_.emplace(IndexPath(), Xapian::DB_OPEN);
    ++writerUsers_;
}

void Store::Commit() {
    if (writer_) writer_->commit();
}

void Store::ReleaseWriter() {
    // With two users the first release takes the count from 2 to 1 and just commits; the second
    // reaches 0 and goes on to close.
    if (writerUsers_ > 0 && --writerUsers_ > 0) {
        Commit();
        return;
    }
    if (!writer_) return;
    // Closing also when the commit throws: the lock must not outlive the work.
    struct Closer {
        std::optional<Xapian::WritableDatabase>& writer;
        ~Closer() {
            // An exception leaving a destructor would end the process, so a failing close is
            // swallowed. The reset then lets the next AcquireWriter open afresh.
            try {
                writer->close();
            } catch (const Xapian::Error&) {
            }
            writer.reset();
        }
    } closer{writer_};
    writer_->commit();
}

namespace {

// A collection folder as the caller may name it: absolute, and no ".." among its parts.
bool AcceptableFolder(const char* folder) {
    if (!folder || !*folder) return false;
    const fs::path path(folder);
    if (!path.is_absolute()) return false;
    // Whole parts are compared: "/a/../b" is refused, "/a/..b" passes. OpenStore normalizes the
    // path afterwards, which would hide a "..".
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

// Writable as the table files judge it: the owner's write bit and the process's access both.
bool FolderWritable(const fs::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return false;
    // For a privileged process access can succeed although the write bit is missing, so the bit is
    // tested too.
    return (st.st_mode & S_IWUSR) != 0 && ::access(folder.c_str(), W_OK) == 0;
}

// Copies the style folder's regular files into "Style"; without a style folder, the default
// style file of the configuration.
bool MakeStyle(const fs::path& styleTarget, const char* styleFolder) {
    std::error_code ec;
    if (!fs::create_directory(styleTarget, ec) || ec) return false;
    if (styleFolder && *styleFolder && fs::is_directory(fs::path(styleFolder), ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(styleFolder), ec)) {
            // The link itself is examined, not its target, so symbolic links are skipped.
            if (!fs::is_regular_file(entry.symlink_status(ec))) continue;
            fs::copy_file(entry.path(), styleTarget / entry.path().filename(), ec);
            if (ec) return false;
        }
        return !ec;
    }
    fs::copy_file(lxu::ConfigFile("Style.zon"), styleTarget / "Style.zon", ec);
    return !ec;
}

VdkStatus CreateFolder(const fs::path& folder, const char* styleFolder) {
    std::error_code ec;
    const bool existed = fs::exists(folder, ec);
    if (existed && (!fs::is_directory(folder, ec) || fs::exists(folder / "index", ec) || fs::exists(folder / "Style", ec)))
        return VDK_FAILED;
    if (!existed && (!fs::create_directory(folder, ec) || ec)) return VDK_NOT_FOUND;
    // What this call made goes again when a later step fails.
    auto undo = [&] {
        // A folder that was there before may hold other files, so just the two parts made here are
        // removed.
        if (existed) {
            fs::remove_all(folder / "Style", ec);
            fs::remove_all(folder / "index", ec);
        } else {
            fs::remove_all(folder, ec);
        }
    };
    if (!MakeStyle(folder / "Style", styleFolder)) {
        undo();
        return VDK_FAILED;
    }
    try {
        Xapian::WritableDatabase created((folder / "index").string(), Xapian::DB_CREATE);
        created.close();
    } catch (...) {
        undo();
        throw;
    }
    return VDK_OK;
}

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::weak_ptr<Store>>& Registry() {
    static std::map<std::string, std::weak_ptr<Store>> stores;
    return stores;
}

} // namespace

VdkStatus OpenStore(const VdkCollectionOptions* options, std::shared_ptr<Store>& store) {
    if (!options || !AcceptableFolder(options->folder)) return VDK_BAD_ARGUMENT;
    if (options->mode != VDK_OPEN_EXISTING && options->mode != VDK_CREATE) return VDK_BAD_ARGUMENT;
    std::error_code ec;
    fs::path folder = fs::path(options->folder).lexically_normal();
    // "/data/books/" normalizes with an empty last part; its parent path is "/data/books", the
    // same as without the slash.
    if (folder.has_parent_path() && !folder.has_filename()) folder = folder.parent_path();

    // Held through creation, lookup and registration, so two threads cannot end up with separate
    // stores for one folder.
    std::lock_guard<std::mutex> lock(RegistryMutex());
    if (options->mode == VDK_CREATE) {
        if (VdkStatus status = CreateFolder(folder, options->styleFolder); status != VDK_OK) return status;
    } else if (!fs::is_directory(folder / "index", ec)) {
        return VDK_NOT_FOUND;
    }

    // Resolved once the folder exists, so that spellings through symbolic links lead to the same
    // store.
    const std::string key = fs::weakly_canonical(folder, ec).string();
    auto& stores = Registry();
    if (auto it = stores.find(key); it != stores.end()) {
        if ((store = it->second.lock())) return VDK_OK;
        stores.erase(it);
    }
    try {
        store = std::make_shared<Store>(key.empty() ? folder.string() : key, FolderWritable(folder));
    } catch (const Xapian::DatabaseOpeningError&) {
        return VDK_NOT_FOUND;
    }
    stores[key] = store;
    return VDK_OK;
}

} // namespace lxft
