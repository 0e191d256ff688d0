#pragma once
// The steps the install and update tests share to put a compiled book into a started library:
// the test's own font folders, an empty bookcase, the book's query data, and the install of its
// package through the adder as a reader's host does it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdBookCompiler.h"
#include "LxdLibrary.h"
#include "LxdLqbCompress.h"

namespace installtest {

namespace fs = std::filesystem;

// Fonts a book installs, and their cache, go to folders under `root` until DropOwnUserFolders.
inline void UseOwnUserFolders(const fs::path& root) {
    setenv("XDG_DATA_HOME", (root / "xdg-data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "xdg-cache").c_str(), 1);
}
inline void DropOwnUserFolders() {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
}

// An empty bookcase in the data folder, so that an install finds its table.
inline void CreateBookcase(const fs::path& dataFolder) {
    LxdBookCaseTable bookcase;
    bookcase.Init((dataFolder / "bookcase").wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(bookcase.CreateTable());
}

// The search data a publishing tool builds before it packs the book.
inline void BuildQueryData(LxdBookCompiler& compiler) {
    ASSERT_TRUE(compiler.CreateQueryIndex());
    ASSERT_TRUE(compiler.CreateQryResultTable());
    ASSERT_TRUE(compiler.IndexMedia());
    ASSERT_TRUE(compiler.FillSortName());
}

// Packs the compiled book of `bookFolder` into the library's `books` folder and installs it as a
// new book through the adder: unpacked, added to the library and the bookcase, indexed.
inline void InstallCompiledBook(LxdLibrary& library, const fs::path& bookFolder, const fs::path& books) {
    std::wstring folder = bookFolder.wstring(), package = books.wstring();
    ASSERT_TRUE(LxdLqbCompress().CompressIntoLqb(folder, package, nullptr));
    LxdBookAdder adder(&library);
    ASSERT_TRUE(adder.Init(&package));
    ASSERT_FALSE(adder.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_IN_BOOKS));
    ASSERT_TRUE(adder.DecompressArchive(true));
    ASSERT_TRUE(adder.AddBookToLibrary(false, true, false));
    ASSERT_TRUE(adder.CreateBookIndices(nullptr, false));
    ASSERT_TRUE(adder.InitBookForQry());
}

} // namespace installtest
