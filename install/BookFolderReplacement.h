#pragma once
// A book folder replaced whole. The new content is written into a fresh sibling of the book
// folder (".<name>.installing" beside it) and swapped in by one exchange of the two names
// (renameat2 RENAME_EXCHANGE; where the file system lacks it, by two renames through a second
// sibling ".<name>.retired"); the old content, then at the sibling's name, is deleted last. So
// the book folder holds the whole old book until the exchange and the whole new one after it:
// a failed fill leaves the old book as it was, and a run killed at any point leaves at most a
// sibling, which the next step on that book removes (TidyBookFolderSiblings) before it starts.
#include <string>

namespace lxd {

// The points a replacement passes, for tests that stop the process there: "filled" (the
// sibling is complete, the book folder untouched) and "swapped" (the new content stands at the
// book path, the old one not yet deleted). Gives back the hook it replaces; null: none.
using BookFolderSwapHook = void (*)(const char* point);
BookFolderSwapHook SetBookFolderSwapHook(BookFolderSwapHook hook);

// Removes the siblings an earlier run left beside the book folder `bookPath` (with or without
// a closing separator). When the book folder itself is missing and a retired sibling holds the
// old book (a run stopped between the two renames), that book is put back first. False when a
// sibling cannot be removed.
bool TidyBookFolderSiblings(const std::wstring& bookPath);

class BookFolderReplacement {
public:
    BookFolderReplacement() = default;
    BookFolderReplacement(const BookFolderReplacement&) = delete;
    BookFolderReplacement& operator=(const BookFolderReplacement&) = delete;
    // Deletes the sibling unless Commit swapped it in.
    ~BookFolderReplacement();

    // Tidies the book's siblings and makes a new, empty sibling (the book folder's parent made
    // when missing). False when it cannot be made.
    bool Begin(const std::wstring& bookPath);
    // The sibling to fill, without a closing separator.
    const std::wstring& Folder() const { return m_fresh; }
    // Swaps the filled sibling in and deletes the old content; false (the book folder as it was)
    // when the swap fails. `created` tells whether no book folder stood there before.
    bool Commit(bool* created = nullptr);

private:
    std::wstring m_book;  // the book folder, without a closing separator
    std::wstring m_fresh; // the sibling being filled; empty once swapped in or never made
};

} // namespace lxd
