#pragma once
// One open .cdx file: page input and output, node allocation and the free list, the lock
// that keeps writers of all handles and processes apart (flock, held per open file
// description, so that two handles of one process exclude each other as two processes do),
// and the caches of decoded nodes, which are dropped as soon as the change counter shows that
// another handle wrote.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "cdx_format.h"
#include "cdx_node_cache.h"
#include "file_map.h"

namespace xbase_internal::cdx {

// Results of the index operations; negative values are errors.
enum Status : int {
    kOk = 0,
    kEnd = 1,       // no such entry (end of the order)
    kDuplicate = 2, // a unique tag already holds the key
    kNotFound = 3,  // the entry to remove is not there
    kDamaged = -1,  // the file is not a sound index
    kIoError = -2,
    kReadOnly = -3,
    kInterrupted = -4, // the last writer stopped in the middle of an update (index_hooks.h)
};

class File {
public:
    // Opens an existing file; null with a message when it cannot be opened.
    static std::unique_ptr<File> Open(const std::string& path, bool readOnly, std::string& error);
    // Opens or creates a file to be written from scratch by Reset().
    static std::unique_ptr<File> OpenForCreate(const std::string& path, std::string& error);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    const std::string& Path() const { return path_; }
    // No other handle or process can have the file open (the data file is held exclusively):
    // the lock between them is then not needed.
    void SetAlone(bool alone) { alone_ = alone; }
    bool ReadOnly() const { return readOnly_; }
    // The message of the latest error.
    const std::string& Error() const { return error_; }
    // Records an error message; gives `status`.
    int Fail(int status, const std::string& message);

    // Reads run `fn` without a lock while no writer is at work: writers keep the change counter
    // odd while they write, and a read whose counter moved meanwhile is run again under a
    // shared lock. `fn` must only read (and may run twice). Reads inside a write session, or
    // nested in another read, simply run.
    template <class Fn>
    int Read(Fn&& fn) {
        if (depth_ > 0) return fn();
        std::uint32_t before = 0;
        if (BeginOptimistic(before)) {
            const int rc = fn();
            if (EndOptimistic(before)) return rc;
        }
        if (int rc = BeginSession(false); rc != kOk) return rc;
        const int rc = fn();
        EndSession();
        return rc;
    }

    // Writes run inside a session holding the exclusive lock. Sessions nest (an inner one joins
    // the outer); the outermost checks the change counter when it begins and, when anything was
    // written, leaves it raised at its end.
    //
    // A writer keeps the counter odd on disk, under the exclusive lock, from its first write to
    // the end of its session; so a process that holds the lock and finds the counter odd knows
    // that the writer died part way (the lock went with it). Such a file gives kInterrupted to
    // reads and writes until it is rebuilt in a repair session (index_repair.cpp); an inspection
    // reads it anyway, for the tag definitions, which stay readable through every update.
    class Session {
    public:
        enum class Kind {
            kWrite,   // the exclusive lock; kInterrupted on a file a writer left part way
            kRepair,  // the exclusive lock, also on such a file
            kInspect, // the shared lock, also on such a file; reads only
        };
        explicit Session(File& file, Kind kind = Kind::kWrite);
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        // kOk, or the error that kept the session from starting.
        int Status() const { return status_; }
        // The counter was odd when the session began: a writer died part way.
        bool Interrupted() const { return interrupted_; }

    private:
        File& file_;
        int status_ = kOk;
        bool interrupted_ = false;
    };

    // Inside a write session: puts the change counter odd on disk now, before the records that
    // the session's changes follow are written. 0, or an error code.
    int MarkChanging() { return MarkWriting(); }
    // Ends the outermost session with the counter left odd, as a writer that died would: what the
    // session wrote does not match the records, and the next session finds it interrupted.
    void LeaveInterrupted() { leaveOdd_ = true; }
    // The counter on disk is odd now (a writer at work, or one that died).
    bool CounterOdd() { return (DiskCounter() & 1) != 0; }

    // Empties the file for a rebuild, keeping the change counter rising. Inside a write session.
    int Reset();
    // Appends a zeroed region of `bytes` (a multiple of 512) and gives its offset.
    int Extend(std::uint32_t bytes, std::uint32_t& offset);

    int ReadHeader(std::uint32_t offset, Header& out);
    // The cached header itself, valid until the next call that writes or drops the caches.
    int HeaderRef(std::uint32_t offset, const Header*& out);
    int WriteHeader(std::uint32_t offset, const Header& header);
    int ReadNode(std::uint32_t offset, std::uint16_t keyLength, NodePtr& out);
    int WriteNode(std::uint32_t offset, const Node& node);
    // A node of a path to be changed and written back: the cached node itself when nothing else
    // refers to it (`held` is then cleared), else a copy. Until it is written, the cache does
    // not hold it, so that a write that fails leaves the node to be read again from the file.
    std::shared_ptr<Node> NodeToChange(std::uint32_t offset, NodePtr& held);
    // Writes the node when it fits in one node, and keeps it as the cached one; `fitted` tells
    // whether it did (the node is left as it was when it did not).
    int WriteNodeIfFits(std::uint32_t offset, std::shared_ptr<Node>& node, bool& fitted);
    // Writes encoded pages as they are (the bulk builder's path).
    int WritePages(std::uint32_t offset, const std::uint8_t* pages, std::size_t bytes);
    // A node for a tree: from the free list, or a new one at the end of the file.
    int AllocNode(std::uint32_t& offset);
    int FreeNode(std::uint32_t offset);
    // The link a free node holds to the next one.
    int ReadFreeLink(std::uint32_t offset, std::uint32_t& next);
    // Whether `offset` can be the offset of a node of this file.
    bool ValidNodeOffset(std::uint32_t offset) const;
    std::uint32_t Size() const { return size_; }
    // Raised whenever the caches are dropped because the file changed under this handle.
    std::uint64_t Generation() const { return generation_; }
    // Names the file's state as the caches hold it: equal stamps mean the same nodes.
    std::uint64_t Stamp() const { return (generation_ << 32) ^ counter_; }

    // Entry counts of subtrees, remembered until the file changes.
    bool CachedCount(std::uint32_t offset, std::uint32_t& count) const;
    void RememberCount(std::uint32_t offset, std::uint32_t count);
    void ForgetCount(std::uint32_t offset) { counts_.erase(offset); }

    // Commits what this handle wrote since the last sync to disk. 0, or an error code.
    int Sync();

private:
    File(int fd, std::string path, bool readOnly);
    int Lock(bool write);
    void Unlock();
    int BeginSession(bool write, bool acceptInterrupted = false);
    int EndSession();
    bool BeginOptimistic(std::uint32_t& counter);
    bool EndOptimistic(std::uint32_t counter);
    std::uint32_t DiskCounter();
    int Revalidate(std::uint32_t counter);
    int MarkWriting();
    int PutCounter(std::uint32_t value);
    bool Remap(std::size_t need);
    // Whether [offset, offset + bytes) can be read or written through the map now.
    bool Mapped(std::uint64_t offset, std::size_t bytes);
    void DropCaches();
    int ReadAt(std::uint64_t offset, void* buffer, std::size_t bytes);
    int WriteAt(std::uint64_t offset, const void* buffer, std::size_t bytes);
    void CacheNode(std::uint32_t offset, NodePtr node);

    int fd_ = -1;
    std::uint8_t* map_ = nullptr; // shared map: the header (read-only handles) or the file
    std::size_t mapLen_ = 0;
    MapWindow reads_;             // reads outside write sessions
    std::string path_;
    bool readOnly_ = false;
    bool alone_ = false;
    std::string error_;

    int depth_ = 0;          // nesting of sessions
    bool writeSession_ = false;
    bool wrote_ = false;
    bool unsynced_ = false;      // written since the last Sync
    bool shrink_ = false;        // a rebuild may leave the file shorter
    bool leaveOdd_ = false;      // the session ends with the counter left odd
    std::uint32_t counter_ = 0; // change counter the caches belong to
    std::uint32_t writing_ = 0; // odd counter on disk while this session writes
    bool cacheValid_ = false;
    std::uint32_t size_ = 0;     // size of the file as the trees see it
    std::uint32_t physical_ = 0; // its size on disk (larger while a rebuild writes it anew)
    std::uint64_t generation_ = 0;

    std::unordered_map<std::uint32_t, Header> headers_;
    NodeCache nodes_;
    std::unordered_map<std::uint32_t, std::uint32_t> counts_;
};

} // namespace xbase_internal::cdx
