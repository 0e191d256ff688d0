#pragma once
// The install benchmark's package, made once per run by the program itself: the compile
// benchmark's made-up native book (compile_corpus.h) of 5,000 articles with 400 large pictures of
// random bytes (80 MiB that no archiver can shrink), compiled by the book compiler's stages as a
// publishing tool runs them (the tables, the library entry, the attributes and the search data),
// then given what a package brings beside its tables: a real TrueType font in "Fonts", the
// book's template folder (query list, both preference stores, tree and viewer icons, a style
// sheet) and a "tools" folder. The whole folder is packed into ISBN + ".lqb" by the package
// packer.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "LxdBookCompiler.h"
#include "LxdLqbCompress.h"
#include "LxdTable.h"
#include "LxdTemplateCompiler.h"
#include "bench/bench_library.h"
#include "bench/bench_tables.h"
#include "bench/compile_corpus.h"

namespace bench {

namespace fs = std::filesystem;

class InstallPackage {
public:
    static constexpr std::size_t kArticles = 5000;
    static constexpr std::size_t kLargeFiles = 400;
    static constexpr std::size_t kLargeBytes = 80u * 1024 * 1024 / kLargeFiles;
    static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kQueryTypes = "Words|KEYWORD|1\nSubjects|SUBJECT|2\nMedia|MEDIA|4\n"
                                               "Titles|TITLE|5\nText|TEXT|6\n";

    // Compiles and packs the book under `scratch`; aborts when a stage fails.
    explicit InstallPackage(const fs::path& scratch)
        : book_(kArticles, scratch / "input", CompileMedia{kLargeFiles, kLargeBytes}),
          folder_(scratch / "book"), package_(scratch / "packages" / (std::string(CompileBook::kIsbn) + ".lqb")) {
        const Library tool = MakeLibrary("install_bench", "publisher");
        fs::create_directories(tool.data() / "QryConfig" / "Verity" / "english");
        BuildQueryList(scratch / "query_source",
                       tool.data() / "Template" / CompileBook::kTemplate / "English");
        FreshFolder(folder_);
        Compile(book_, folder_, tool);
        AddCompanions();
        Pack();
    }

    const CompileBook& Book() const { return book_; }
    // The compiled book folder that was packed.
    const fs::path& Folder() const { return folder_; }
    const fs::path& Package() const { return package_; }
    static std::wstring Isbn() { return Wide(CompileBook::kIsbn); }
    static std::wstring TemplateName() { return Wide(CompileBook::kTemplate); }

    // Helpers the update benchmark's editions share.
    static std::wstring Wide(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

    static void Put(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) std::abort();
    }

    // The template compiler's query list of the template, in `target`.
    static void BuildQueryList(const fs::path& source, const fs::path& target) {
        fs::create_directories(target);
        Put(source / "query.txt", kQueryTypes);
        LxdTemplateCompiler templates;
        templates.Init(source.wstring(), target.wstring(), LXD_DB_CODEBASE);
        const bool built = templates.BuildQueryListTable();
        CloseAllTablesFromPath(target.wstring());
        if (!built) std::abort();
    }

    // Compiles `book` into `folder` with the tool library's data root.
    static void Compile(const CompileBook& book, const fs::path& folder, const Library& tool) {
        LxdBookCompiler compiler;
        compiler.Init(book.Folder().wstring(), folder.wstring(), LXD_DB_CODEBASE);
        std::wstring root = (tool.root / "lib").wstring();
        const bool built = compiler.CreateBook(root, nullptr, 0xFFFFFFFFul, false, false) &&
                           compiler.CreateLibraryEntry() &&
                           compiler.BuildBookTables(book.Folder().wstring(), false) &&
                           compiler.CreateBookAttributes() && compiler.CreateQueryIndex() &&
                           compiler.CreateQryResultTable() && compiler.IndexMedia() && compiler.FillSortName();
        CloseAllTablesFromPath(folder.wstring());
        if (!built) std::abort();
    }

    // The book's template folder in `folder` with both preference stores and the query list (its
    // source written into `querySource`); its path.
    static fs::path AddTemplate(const fs::path& folder, const fs::path& querySource) {
        const fs::path templ = folder / CompileBook::kTemplate;
        MakePrefsTable(templ / "preferences");
        MakePrefsTable(templ / "English" / "preferences");
        BuildQueryList(querySource, templ / "English");
        return templ;
    }

private:
    // The font, the template folder and the tools.
    void AddCompanions() const {
        fs::create_directories(folder_ / "Fonts");
        fs::copy_file(kFont, folder_ / "Fonts" / fs::path(kFont).filename());
        const fs::path templ = AddTemplate(folder_, folder_.parent_path() / "query_source");
        Put(templ / "look.css", "body { font-family: 'DejaVu Sans'; }\r\n");
        std::mt19937 random(31);
        const auto bytes = [&](std::size_t size) {
            std::string text = "GIF89a";
            while (text.size() < size)
                text += static_cast<char>(random() & 0xFF);
            return text;
        };
        for (int k = 1; k <= 24; ++k)
            Put(templ / "TreeIcons" / ("tree" + std::to_string(k) + ".gif"), bytes(300 + 20 * k));
        for (int k = 1; k <= 8; ++k)
            Put(templ / "ViewerIcons" / ("viewer" + std::to_string(k) + ".gif"), bytes(900 + 50 * k));
        Put(folder_ / "tools" / "readme.txt", "Tools of the benchmark book.\r\n");
        Put(folder_ / "tools" / "bin" / "helper.dat", bytes(40000));
    }

    // Into the packages folder, under the ISBN of the book's library entry.
    void Pack() const {
        fs::create_directories(package_.parent_path());
        std::wstring source = folder_.wstring(), target = package_.parent_path().wstring();
        if (!LxdLqbCompress().CompressIntoLqb(source, target, nullptr) || fs::path(target) != package_) std::abort();
    }

    CompileBook book_;
    fs::path folder_;
    fs::path package_;
};

} // namespace bench
