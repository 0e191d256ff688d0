#pragma once
// The index of a collection folder, shared by every collection the process opens on that folder.
//
// The folder holds "index" (the Xapian database) and "Style" (the style files the words of its
// documents are zoned by). Readers see a committed state: the reader is reopened before each
// search. The writer is opened only while submissions wait or are worked off: the first user
// takes the database's lock, the last one commits and closes it, so that another process may
// write to the folder in between. A lock held elsewhere surfaces as Xapian::DatabaseLockError
// from AcquireWriter, before anything was queued.
#include <xapian.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "lxft/vdk_api.h"

namespace lxft {

class Store {
public:
    Store(std::string folder, bool writable);

    const std::string& Folder() const { return folder_; }
    bool Writable() const { return writable_; }
    std::string IndexPath() const;
    std::string StyleFile() const;

    // The reader, reopened on the last commit (before a search).
    Xapian::Database& Reader();
    // The reader as the last search saw it (what its results name).
    Xapian::Database& CurrentReader() { return *reader_; }

    // Runs `read` on the current reader; when a later commit took away what it reads, once more
    // on the reopened reader.
    template <class Read> auto Reading(Read&& read) {
        try {
            return read(*reader_);
        } catch (const Xapian::DatabaseModifiedError&) {
            return read(Reader());
        }
    }

    // One more user of the writer (opened by the first); throws as Xapian opens it.
    void AcquireWriter();
    Xapian::WritableDatabase& Writer() { return *writer_; }
    bool HasWriter() const { return writer_.has_value(); }
    // Commits the writer's changes; the last user's release also closes it.
    void Commit();
    void ReleaseWriter();

private:
    std::string folder_;
    bool writable_;
    std::optional<Xapian::Database> reader_;
    std::optional<Xapian::WritableDatabase> writer_;
    int writerUsers_ = 0;
};

// Opens (mode 10) or creates (mode 11) the collection folder of the options and hands out the
// process's one store of it. The folder must be absolute and free of ".."; creating makes the
// folder itself (its parent must exist), "Style" and "index", and nothing outside the folder.
VdkStatus OpenStore(const VdkCollectionOptions* options, std::shared_ptr<Store>& store);

} // namespace lxft
