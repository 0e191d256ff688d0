// "Tree.txt" lines of any content through the native tree table's build, over real tables in a
// book folder whose article, picture and master HTML files the lines may name. The build must
// stay inside its folders, append every line it reads or stop with false, and never crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "LxdLQBookContent.h"
#include "LxdLqTreeTable.h"
#include "LxdTable.h"
#include "LxdViewdataTable.h"
#include "lxu/process.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The book folder, made once: <temp>/books/native with its files, <temp>/out for the tables.
const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path r = fs::temp_directory_path() / ("lxd-tree-fuzz-" + std::to_string(getpid()));
        fs::create_directories(r / "books" / "native");
        fs::create_directories(r / "books" / "captions");
        const fs::path in = r / "books" / "native";
        Write(in / "a.htm", "<!title=A ; b><!>\r\n<p>Text</p>\r\n");
        Write(in / "p.gif", "GIF89a");
        Write(in / "big.gif", std::string(200001, 'x'));
        Write(in / "FileList.txt", "m1.htm\r\nm2.htm\r\n");
        Write(in / "m1.htm", "<!Article=2>\r\n<p>two</p>\r\n<!Article=3>\r\n");
        Write(in / "m2.htm", "<!Article=4>\r\n<p>four</p>\r\n");
        Write(r / "books" / "captions" / "c.htm", "<!x=1 ;2><!>caption");
        return r;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    const fs::path in = Root() / "books" / "native", out = Root() / "out";
    CloseAllTablesFromPath(out.wstring());
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out);
    Write(in / "Tree.txt", std::string(reinterpret_cast<const char*>(data), size));

    {
        LxdViewdataTable viewdata;
        viewdata.Init((out / "viewdata").wstring(), LXD_DB_CODEBASE, nullptr);
        if (!viewdata.CreateTable()) return 0;
    }
    LxdLQBookContent content;
    content.SetInputDir(in.wstring());
    LxdLqTreeTable tree;
    tree.Init((out / "tree").wstring(), LXD_DB_CODEBASE, nullptr);
    tree.SetBookContent(&content);
    if (!tree.CreateTable()) return 0;
    tree.BuildTables(in.wstring(), out.wstring());
    (void)tree.CountMedia();

    // Nothing is written beside the book's tables and data folders.
    for (const auto& entry : fs::directory_iterator(Root()))
        if (entry.path().filename() != "books" && entry.path().filename() != "out") std::abort();
    return 0;
}
