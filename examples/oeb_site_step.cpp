// An OEB package published as a web site: the sample package of "books/oeb" is compiled by the
// book compiler's stages into a book folder (its tree, the anchors its documents name and the
// links between them rewritten into book links), then the web-site compiler prepares the book for
// the site's settings on a scratch copy of the sample library and the site writer writes its
// pages, media and index into the site folder.
#include "compile_stages.h"
#include "host_commands.h"

#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdOnlineBookCompiler.h"
#include "LxdTable.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "site/site_writer.h"

#include <iostream>
#include <string>

namespace host {
namespace {

constexpr DWORD kArticleWithLinks = 7; // "C", which links to the second document

void PrintAnchors(const fs::path& anchors) {
    std::cout << "  anchors (anchor, file, book link):\n";
    ForEachRecord(anchors, [](LxdTable& table) {
        std::cout << "    " << Narrow(Text(table, "AnchorName")) << " | " << Narrow(Text(table, "FileName")) << " | "
                  << Narrow(Text(table, "LqName")) << "\n";
    });
}

// The hrefs of an article's text as the viewdata table holds it.
void PrintLinks(const fs::path& book, DWORD id) {
    std::cout << "  links of article " << id << ":";
    ForEachRecord(book / "viewdata", [&](LxdTable& table) {
        DWORD record = 0;
        table.GetField("ID", record);
        if (record != id) return;
        const std::string text = Narrow(Text(table, "VIEWDATA"));
        const std::string open = "href=\"";
        for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
            at += open.size();
            const std::size_t end = text.find('"', at);
            if (end == std::string::npos) break;
            std::cout << " " << text.substr(at, end - at);
        }
    });
    std::cout << "\n";
}

// The book compiled from the package into `book`, with a library of the compiler's own on a
// copy of the sample library; the anchors are printed before the compiler takes its work folder
// along.
bool CompilePackage(const fs::path& input, const fs::path& book, const fs::path& dataRoot) {
    LxdBookCompiler compiler(LXD_BC_INPUT_OEB);
    compiler.Init(lxu::FromOsPath(input), lxu::FromOsPath(book), LXD_DB_CODEBASE);
    compiler.SetMsgCallback(PrintCompilerMessage, nullptr);
    compiler.SetProgressCallback(RecordStageProgress);
    if (!RunCompileStages(compiler, dataRoot)) return false;
    CloseAllTablesFromPath(lxu::FromOsPath(book));
    PrintAnchors(book / "Temp" / "anchors");
    return true;
}

// The site prepared for its settings and written; false when either fails.
bool PublishSite(const fs::path& book, const fs::path& site, const fs::path& scratchRoot, std::wstring& extension) {
    LxdOnlineBookCompiler online;
    online.Init(lxu::FromOsPath(book), lxu::FromOsPath(site), LXD_DB_CODEBASE);
    online.SetMsgCallback(PrintCompilerMessage, nullptr);
    std::wstring root = lxu::FromOsPath(scratchRoot);
    std::cout << "  -- the web-site compiler\n";
    if (!online.ReadSettingsFromIniFile() || !online.CreateBook(root) || !online.GetBookDO() ||
        !online.GetBookDO()->GetBook()) {
        std::cout << "  the book is not prepared for the site\n";
        return false;
    }
    site::SiteSettings settings;
    settings.displayMode = online.GetDisplayMode();
    settings.extension = extension = online.GetFileExtesion();
    settings.mediaPagesDir = online.MediaPagesDir();
    settings.filePerArticle = online.FilePerArticle();
    std::string why;
    site::SiteCounts counts;
    const bool written = site::WriteSite(*online.GetBookDO()->GetBook(), settings, site, &why, &counts);
    std::cout << "  -- the site writer: " << counts.pages << " pages, " << counts.failed << " failed, "
              << counts.refused << " refused\n";
    if (!why.empty()) std::cout << why;
    return written;
}

} // namespace

bool BuildOebWebSite(const HostContext& ctx) {
    const fs::path root = ctx.work / "oeb-site";
    const fs::path input = root / "oeb", book = root / "book", site = root / "site";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(book, ec);
    fs::create_directories(site, ec);
    fs::copy(ctx.data / "books" / "oeb", input, fs::copy_options::recursive, ec);
    for (const char* name : {"OnlineBook.ini", "OnlineAttributes.txt", "intro.htm"})
        if (!ec) fs::copy_file(ctx.data / "site" / name, site / name, ec);
    // The book's own library and the temporary library of the site each get a scratch copy of
    // the sample library: the latter's "library" table is replaced for the run.
    if (ec || !CopySampleLibrary(ctx, root / "compile-root") || !CopySampleLibrary(ctx, root / "site-root")) {
        std::cerr << "cannot copy the sample package, site settings or library\n";
        return false;
    }

    const bool compiled = CompilePackage(input, book, root / "compile-root" / "library");
    CloseAllTablesFromPath(lxu::FromOsPath(root));
    if (!compiled) return false;
    PrintTree(book);
    PrintLinks(book, kArticleWithLinks);
    CloseAllTablesFromPath(lxu::FromOsPath(root));

    std::wstring extension;
    const bool published = PublishSite(book, site, root / "site-root" / "library", extension);
    CloseAllTablesFromPath(lxu::FromOsPath(root));
    const fs::path index = site / ("index" + Narrow(extension));
    if (!published || !fs::exists(index)) return false;
    std::cout << "  open the site: file://" << fs::absolute(index).string() << "\n";
    return true;
}

} // namespace host
