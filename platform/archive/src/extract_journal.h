#pragma once
// What one extraction run does to the disk, kept so that a failed run leaves its destinations
// as they were. Entries are first written to temporary files beside their targets; only when
// every entry is whole are they renamed into place, and a file they replace is kept aside under
// a temporary name until the run is done. Undoing removes the temporary files and the files put
// in place, brings back the replaced ones and removes the folders the run made, newest first.
#include <string>
#include <vector>

namespace cxm {

class ExtractJournal {
public:
    ExtractJournal() = default;
    // Undoes everything unless Commit() was called.
    ~ExtractJournal();
    ExtractJournal(const ExtractJournal&) = delete;
    ExtractJournal& operator=(const ExtractJournal&) = delete;

    // Makes the missing folders of `folder` (the caller's destination, whose existing parts may
    // be links) and records them.
    short MakeDestination(const std::string& folder);
    // Makes the folders of `rel` below `root` one by one, never through a link: kUnsafeEntry
    // when a part is a link, kIoError when it is a file or cannot be made.
    short MakeFolders(const std::string& root, const std::string& rel);
    // A new file in `folder` for the content of `target`, recorded; its descriptor, or -1.
    int CreateTemp(const std::string& folder, const std::string& target);
    // Renames every temporary file over its target; kIoError when one cannot be.
    short PutInPlace();
    // The run succeeded: the replaced files are dropped and nothing will be undone.
    void Commit();

private:
    struct Placed {
        std::string temp;
        std::string target;
        std::string replaced; // where the file it replaces was kept, or empty
        bool done = false;
    };
    void Undo();

    std::vector<std::string> m_folders; // in the order made
    std::vector<Placed> m_files;
    bool m_committed = false;
};

} // namespace cxm
