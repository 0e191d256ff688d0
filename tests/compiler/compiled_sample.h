#pragma once
// The sample native book (examples/data/books) compiled into a book folder of a test library:
// its tree and viewdata tables built by the real compiler classes from a copy of the input made
// under `root`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LxdBookCompiler.h"
#include "LxdCompiler.h"
#include "LxdLQBookContent.h"
#include "LxdLqTreeTable.h"
#include "LxdViewdataTable.h"

namespace lxdtest {

inline void CompileNativeSample(const std::filesystem::path& root, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path sample = fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books";
    const fs::path input = root / "input";
    fs::create_directories(input);
    fs::copy(sample / "native", input / "native", fs::copy_options::recursive);
    fs::copy(sample / "captions", input / "captions", fs::copy_options::recursive);
    std::ofstream(input / "native" / "pic4.gif", std::ios::binary) << "GIF89a" << std::string(200001 - 6, 'x');
    LxdCompiler quiet;
    {
        LxdViewdataTable viewdata;
        viewdata.Init((folder / "viewdata").wstring(), LXD_DB_CODEBASE, &quiet);
        ASSERT_TRUE(viewdata.CreateTable());
    }
    LxdLQBookContent content;
    content.SetInputDir((input / "native").wstring());
    content.SetBookDir(folder.wstring());
    LxdLqTreeTable tree;
    tree.Init((folder / "tree").wstring(), LXD_DB_CODEBASE, &quiet);
    tree.SetBookContent(&content);
    ASSERT_TRUE(tree.CreateTable());
    ASSERT_TRUE(tree.BuildTables((input / "native").wstring(), folder.wstring()));
}

// The sample OEB package (examples/data/books/oeb), copied under `root`, compiled by the book
// compiler's stages into `folder`: the book with a library of the compiler's own on the data root
// `dataRoot`, its library entry, tables (links translated) and attributes.
inline void CompileOebSample(const std::filesystem::path& root, const std::filesystem::path& dataRoot,
                             const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path input = root / "input" / "oeb";
    fs::create_directories(input.parent_path());
    fs::copy(fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books" / "oeb", input, fs::copy_options::recursive);
    LxdBookCompiler compiler(LXD_BC_INPUT_OEB);
    compiler.Init(input.wstring(), folder.wstring(), LXD_DB_CODEBASE);
    std::wstring data = dataRoot.wstring();
    ASSERT_TRUE(compiler.CreateBook(data, nullptr, 0xFFFFFFFFul, false, false));
    ASSERT_TRUE(compiler.CreateLibraryEntry());
    ASSERT_TRUE(compiler.BuildBookTables(input.wstring(), false));
    ASSERT_TRUE(compiler.CreateBookAttributes());
}

} // namespace lxdtest
