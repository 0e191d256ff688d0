// Packing: the records not marked deleted, with their memos, are written to new files that
// then replace the old ones.
//
// The replacement protocol. A pack killed at any instant leaves a table that its next open
// finds exactly as it was before the pack or exactly as the pack made it, every memo right.
// The packer holds the data file's exclusive share lock from before its first step to after its
// last, so an open that holds any share lock of the file its path names knows that no pack is
// running on it. The new files are written under fixed names beside the table (pack_temps.h):
// "<data file>.pack" and "<memo file, named after the data file>.pack".
//  1. Temporaries left by an earlier pack are removed, the data one first.
//  2. The memo temporary is created and the folder synced: it exists before the data temporary
//     does, so a data temporary without a memo temporary beside it is never one being written.
//  3. The data temporary is created (locked exclusively at once); the kept records and their
//     memos are copied; the memo temporary is completed and synced, then the data temporary,
//     then the folder.
//  4. The commit point: the memo temporary is renamed over the memo file, and the folder synced.
//  5. The data temporary is renamed over the data file, and the folder synced.
// Before 4 the old files are the table; a memo temporary is still there, and an open removes
// both temporaries (the data one first, so that a kill in between cannot leave the data one
// alone). After 4 the new memo file is in place and the new data file, complete and on disk,
// either is in place too or is the only temporary left: an open rolls it forward, renaming it
// into place under the only open of the file (pack_temps.cpp), then reads the new file. A table
// without memos has one rename, step 5, which is its commit point: an open removes any data
// temporary such a table has. A handle of the packer keeps its descriptors of the old files
// until the new ones are both in place, so it reads the old table consistently until then.
//
// The index is marked on disk before step 1 and rebuilt from the new records after step 5; an
// open that finds it marked rebuilds it (IndexUpdate), so it follows whichever table is there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "data4_internal.h"
#include "dbf_header.h"
#include "file_locks.h"
#include "handle_registry.h"
#include "index_hooks.h"
#include "memo_file.h"
#include "os_files.h"
#include "pack_step_hook.h"
#include "pack_temps.h"

using namespace xbase_internal;

namespace {

// Sequential writer with a buffer, so a pack costs few system calls.
class FileAppender {
public:
    FileAppender(int fd, std::uint64_t off) : fd_(fd), off_(off) { buf_.reserve(kSize); }
    void Put(const void* p, std::size_t n) {
        if (buf_.size() + n > kSize) Flush();
        if (n > kSize) {
            ok_ = ok_ && WriteFull(fd_, p, n, off_);
            off_ += n;
            return;
        }
        const char* c = static_cast<const char*>(p);
        buf_.insert(buf_.end(), c, c + n);
    }
    void Zeros(std::size_t n) {
        static const char zeros[256] = {};
        while (n > 0) {
            std::size_t k = n < sizeof zeros ? n : sizeof zeros;
            Put(zeros, k);
            n -= k;
        }
    }
    bool Flush() {
        if (!buf_.empty()) {
            ok_ = ok_ && WriteFull(fd_, buf_.data(), buf_.size(), off_);
            off_ += buf_.size();
            buf_.clear();
        }
        return ok_;
    }

private:
    static constexpr std::size_t kSize = 1 << 16;
    int fd_;
    std::uint64_t off_;
    std::vector<char> buf_;
    bool ok_ = true;
};

// A temporary of the pack under its fixed name, removed unless it was renamed into place.
struct TempFile {
    std::string path;
    int fd = -1;
    ~TempFile() { Discard(); }
    bool Make(const std::string& name, mode_t mode) {
        path = name;
        fd = OpenFile(path, O_RDWR | O_CREAT | O_EXCL, mode);
        return fd >= 0 && ::fchmod(fd, mode) == 0;
    }
    void Discard() {
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.c_str());
        }
        fd = -1;
    }
    // The file was renamed into place: it is no temporary any more.
    int Release() {
        int out = fd;
        fd = -1;
        return out;
    }
};

int WriteMemo(FileAppender& out, std::uint32_t blockSize, std::uint32_t type, const std::string& content,
              std::uint64_t& nextBlock) {
    unsigned char head[8];
    PutBE32(head, type);
    PutBE32(head + 4, static_cast<std::uint32_t>(content.size()));
    std::uint64_t used = sizeof head + content.size();
    std::uint64_t blocks = (used + blockSize - 1) / blockSize;
    if (nextBlock + blocks > 0xFFFFFFFFu) return XB_ERR_MEMO;
    out.Put(head, sizeof head);
    out.Put(content.data(), content.size());
    out.Zeros(static_cast<std::size_t>(blocks * blockSize - used));
    nextBlock += blocks;
    return XB_OK;
}

// Copies the kept records (and memos) into the new files; the count kept goes to `kept`.
int CopyRecords(DATA4* d, int dbfFd, int memoFd, std::uint32_t& kept, std::uint64_t& nextBlock) {
    std::uint32_t blockSize = d->memo.blockSize;
    FileAppender dbf(dbfFd, d->headerLen);
    FileAppender memo(memoFd, std::uint64_t(nextBlock) * (blockSize ? blockSize : 1));
    std::vector<char> rec(d->recordLen);
    std::string content;
    std::int32_t count = HeaderRecordCount(d);
    kept = 0;
    for (std::int32_t n = 1; n <= count; ++n) {
        int rc = ReadRecordImage(d, n, rec.data());
        if (rc != XB_OK) return rc;
        if (rec[0] == '*') continue;
        for (FIELD4& f : d->fields) {
            if (!f.isMemo) continue;
            std::uint32_t block = 0;
            if (!ParseMemoRef(&f, rec.data() + f.offset, block)) return XB_ERR_MEMO;
            rc = MemoReadBlock(d, block, content);
            if (rc != XB_OK) return rc;
            std::uint64_t at = nextBlock;
            if (!content.empty()) {
                std::uint32_t type = f.type == 'M' ? kMemoTypeText : kMemoTypePicture;
                rc = WriteMemo(memo, blockSize, type, content, nextBlock);
                if (rc != XB_OK) return rc;
            }
            FormatMemoRef(&f, rec.data() + f.offset, content.empty() ? 0 : static_cast<std::uint32_t>(at));
        }
        dbf.Put(rec.data(), rec.size());
        ++kept;
    }
    const char end = static_cast<char>(kEndOfFile);
    dbf.Put(&end, 1);
    return dbf.Flush() && memo.Flush() ? XB_OK : XB_ERR_WRITE;
}

// Completes the headers and brings the memo temporary, then the data temporary, to disk.
int WriteHeaders(DATA4* d, int dbfFd, int memoFd, std::uint32_t kept, std::uint64_t nextBlock) {
    if (memoFd >= 0) {
        unsigned char next[4];
        PutBE32(next, static_cast<std::uint32_t>(nextBlock));
        if (!WriteFull(memoFd, next, sizeof next, 0) || ::fdatasync(memoFd) != 0) return XB_ERR_WRITE;
        PackStepReached(PackStep::kMemoWritten);
    }
    std::vector<unsigned char> header(d->headerLen);
    if (!ReadFull(d->fd, header.data(), header.size(), 0)) return XB_ERR_READ;
    unsigned char date[3];
    TodayForHeader(date);
    std::memcpy(&header[kOffDate], date, 3);
    PutLE32(&header[kOffCount], kept);
    if (!WriteFull(dbfFd, header.data(), header.size(), 0) || ::fdatasync(dbfFd) != 0) return XB_ERR_WRITE;
    PackStepReached(PackStep::kDataWritten);
    return XB_OK;
}

// Points the handle at the new files (already renamed into place).
int Adopt(DATA4* d, int dbfFd, int memoFd) {
    d->window.Reset();
    d->tail.Reset();
    d->header.Reset();
    ::close(d->fd);
    d->fd = dbfFd;
    d->lockedRecords.clear(); // record locks went with the old file
    std::int64_t size = FileSize(dbfFd);
    d->fileSize = size < 0 ? 0 : static_cast<std::uint64_t>(size);
    int rc = d->header.Map(dbfFd, kDbfFixedHeader, true) ? XB_OK : XB_ERR_READ;
    if (memoFd >= 0) {
        MemoFile& m = d->memo;
        m.window.Reset();
        m.tail.Reset();
        m.header.Reset();
        ::close(m.fd);
        m.fd = memoFd;
        size = FileSize(memoFd);
        m.size = size < 0 ? 0 : static_cast<std::uint64_t>(size);
        if (!m.header.Map(memoFd, kMemoHeaderSize, true)) rc = XB_ERR_READ;
    }
    RekeyHandle(d);
    BlankBuffer(d);
    d->recNo = 0;
    d->bof = d->eof = false;
    d->dirty = false;
    d->dateDirty = false;
    return rc;
}

// Writes the new files and puts them in place, following the protocol above.
int Rewrite(DATA4* d) {
    struct stat st {};
    if (::fstat(d->fd, &st) != 0) return XB_ERR_READ;
    if (!DiscardPackTemps(d->dbfPath)) return XB_ERR_CREATE;
    TempFile memo, dbf;
    std::uint64_t nextBlock = 0;
    if (d->hasMemo) {
        struct stat mst {};
        if (::fstat(d->memo.fd, &mst) != 0 || !memo.Make(PackMemoTempPath(d->dbfPath), mst.st_mode & 07777))
            return XB_ERR_CREATE;
        int rc = MemoInitFile(memo.fd, d->memo.blockSize);
        if (rc != XB_OK) return rc;
        SyncFolder(d->dbfPath);
        nextBlock = FirstMemoBlock(d->memo.blockSize);
    }
    int rc = XB_OK;
    if (!dbf.Make(PackDataTempPath(d->dbfPath), st.st_mode & 07777) || ShareLock(dbf.fd, true) != XB_OK)
        rc = XB_ERR_CREATE;
    std::uint32_t kept = 0;
    if (rc == XB_OK) rc = CopyRecords(d, dbf.fd, memo.fd, kept, nextBlock);
    if (rc == XB_OK) rc = WriteHeaders(d, dbf.fd, memo.fd, kept, nextBlock);
    if (rc == XB_OK) SyncFolder(d->dbfPath);
    if (rc == XB_OK && d->hasMemo && ::rename(memo.path.c_str(), d->memo.path.c_str()) != 0) rc = XB_ERR_WRITE;
    if (rc != XB_OK) {
        dbf.Discard(); // the data temporary first (see above)
        return rc;
    }
    int memoFd = -1;
    if (d->hasMemo) {
        memoFd = memo.Release();
        SyncFolder(d->dbfPath);
        PackStepReached(PackStep::kMemoRenamed);
    }
    if (::rename(dbf.path.c_str(), d->dbfPath.c_str()) != 0) {
        if (memoFd >= 0) {
            // Committed: the data temporary stays for the next open to roll forward, and the
            // handle keeps reading the old files it holds.
            ::close(memoFd);
            ::close(dbf.Release());
        }
        return XB_ERR_WRITE;
    }
    int dbfFd = dbf.Release();
    SyncFolder(d->dbfPath);
    PackStepReached(PackStep::kDataRenamed);
    return Adopt(d, dbfFd, memoFd);
}

} // namespace

int d4pack(DATA4* d) {
    if (!d) return XB_ERR_PARAM;
    if (d->readOnly) return SetError(d->c4, XB_ERR_READONLY);
    d->appending = false;
    int rc = FlushRecord(d);
    if (rc != XB_OK) return rc;
    // Renumbering is only safe while no other handle or process has the file open.
    if (!d->exclusive && ShareLock(d->fd, true) != XB_OK) {
        // A refused conversion drops the shared lock: take it back.
        ShareLock(d->fd, false);
        return XB_LOCKED;
    }
    // The indexes are marked on disk before the data file is replaced and rebuilt once the new
    // one is in place: a crash in between leaves them to the repair (see IndexUpdate).
    IndexUpdate update(d);
    rc = update.BeginAll();
    if (rc == XB_OK) rc = Rewrite(d);
    if (rc == XB_OK) rc = update.Apply();
    if (rc == XB_OK)
        rc = update.Finish();
    else
        update.Abandon();
    // The rebuilt index reaches the disk as the new data and memo files did.
    if (rc == XB_OK) rc = IndexFlush(d);
    if (!d->exclusive) ShareLock(d->fd, false);
    return rc == XB_OK ? rc : SetError(d->c4, rc);
}
