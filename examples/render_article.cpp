// An article of a sample book turned into an HTML page: the book's tree and viewdata are written
// through the table layer (an article with two paragraphs, a table, a link to its child and a
// picture placed at its second paragraph), then the article object prepares its page for the
// screen into the work folder's "pages" folder, with the picture beside it.
#include "host_commands.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDisplayMode.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "sample_book.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"978-0-00-000001-1"; // "Atlas of Rivers"
constexpr DWORD kArticle = 2, kChild = 3, kPicture = 4;
constexpr BYTE kGif = 1, kHtml = 8, kPictureType = 1;
constexpr BYTE kLeftOfParagraph2 = 0x82; // the top bit: on the left

const char kArticleHtml[] =
    "<P>The northern rivers rise in the high moors and fall quickly to the sea. Their valleys are short, "
    "steep and wooded.\r\n"
    "<P>Where they meet the coast they slow down and spread into wide estuaries; the largest is described in "
    "<A HREF=\"lq:3\">The Delta</A>.\r\n"
    "<TABLE><TR><TH>River</TH><TH>Length</TH></TR>\r\n"
    "<TR><TD>Aln</TD><TD>38 km</TD></TR><TR><TD>Coquet</TD><TD>64 km</TD></TR></TABLE>\r\n";
const char kChildHtml[] = "<P>The delta is a maze of channels and sandbanks that moves with every flood.\r\n";

bool WriteSampleContent(LxdLibrary& library, const std::wstring& folder) {
    std::wstring tree, viewdata;
    if (!library.GetPath(tree, LXD_FT_BOOK_TREE, folder, LXD_DRIVE_HARD_DISK, true) ||
        !library.GetPath(viewdata, LXD_FT_BOOK_VIEWDATA, folder, LXD_DRIVE_HARD_DISK, true))
        return false;
    CloseAllTablesFromPath(tree);
    CloseAllTablesFromPath(viewdata);
    return sample::WriteTree(tree, {{1, 0, L"Atlas of Rivers"},
                                    {kArticle, 1, L"Rivers of the North"},
                                    {kChild, kArticle, L"The Delta", 9, 2, 0, 0, 0, 2},
                                    {kPicture, kArticle, L"The Coquet at Warkworth", kPictureType, 3, 0, 0, 0, 1,
                                     kLeftOfParagraph2}}) &&
           sample::WriteViewdata(viewdata, {{1, "", kHtml, 3},
                                            {kArticle, kArticleHtml, kHtml, 3},
                                            {kChild, kChildHtml, kHtml, 3},
                                            {kPicture, sample::GifBytes(200, 150), kGif, 3, "The Coquet"}});
}

// The links of the page's list of children (between its children markers).
std::vector<std::string> ChildLinks(const fs::path& page) {
    const std::string html = ReadFile(page);
    std::vector<std::string> links;
    const std::size_t start = html.find("<!**yeladim**>"), end = html.find("<!**sof_yeladim**>");
    if (start == std::string::npos || end == std::string::npos) return links;
    for (std::size_t at = html.find("<A ", start); at < end; at = html.find("<A ", at + 1)) {
        const std::size_t close = html.find("</A>", at);
        if (close == std::string::npos || close > end) break;
        links.push_back(html.substr(at, close + 4 - at));
    }
    return links;
}

// The library's icons as the installation places them: one picture per media type, and the
// picture that links an embedded item to its own page, and the note icon.
bool PlaceIcons(LxdLibrary& library) {
    std::wstring icons;
    library.GetPath(icons, LXD_FT_DATA_DIR, LXD_DRIVE_HARD_DISK, false);
    const fs::path folder = lxu::ToOsPath(icons) / "Icons";
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const char* name : {"1", "9", "media", "Annotation"}) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << sample::GifBytes(16, 16);
        if (!out) return false;
    }
    return true;
}

std::string FileLink(const std::wstring& page) { return "file://" + PathOf(page).string(); }

} // namespace

// A "file://" link on screen, or the plain path of a page that was already there.
fs::path PathOf(const std::wstring& page) {
    const std::string name = Narrow(page);
    return name.rfind("file://", 0) == 0 ? fs::path(name.substr(7)) : fs::path(name);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool RenderArticle(const HostContext& ctx) {
    CloseAllTablesFromPath(lxu::FromOsPath(ctx.work / "library"));
    auto library = StartSampleLibrary(ctx, LXD_INIT_PREFERENCES);
    if (!library || !library->CreateBookList()) return false;
    LxdBookDO* record = library->GetBookDO(kIsbn);
    if (!record || !record->GetBook()) {
        std::cerr << "the sample book is not open\n";
        return false;
    }
    if (!WriteSampleContent(*library, record->GetDirName()) || !PlaceIcons(*library)) {
        std::cerr << "cannot write the sample book's tree and viewdata\n";
        return false;
    }
    LxdBook& book = *record->GetBook();
    const fs::path pages = ctx.work / "pages";
    fs::remove_all(pages);
    fs::create_directories(pages);

    LxdLQMediaDO article(book, LxdLocalMOID(kArticle));
    article.SetDisplayMode(DM_DISPLAY);
    std::cout << "  article \"" << Narrow(article.GetDisplayName(false)) << "\"\n";
    std::wstring folder = lxu::FromOsPath(pages), page, extra;
    if (!article.PrepareData(folder, page, extra, false, nullptr)) {
        std::cerr << "the page was not made\n";
        return false;
    }
    std::cout << "  page: " << FileLink(page) << "\n";
    std::wstring again;
    folder = lxu::FromOsPath(pages);
    const bool reused = article.PrepareData(folder, again, extra, false, nullptr) && PathOf(again) == PathOf(page);
    std::cout << "  shown again: " << PathOf(again).filename().string()
              << (reused ? " (the same page, reused)" : " (a new page)") << "\n";

    std::cout << "  links to its children:";
    for (const std::string& link : ChildLinks(PathOf(page))) std::cout << " " << link;
    std::cout << "\n";

    LxdLQMediaDO picture(book, LxdLocalMOID(kPicture));
    picture.SetDisplayMode(DM_DISPLAY);
    std::wstring tabFolder = lxu::FromOsPath(pages), tabFile, other;
    bool reusedTab = false;
    const std::wstring tab = picture.PrepareMediaTabData(tabFolder, tabFile, other, reusedTab, false);
    bool tabWritten = false;
    if (!tab.empty()) {
        std::ofstream out(PathOf(tabFile), std::ios::binary | std::ios::trunc);
        out << Narrow(tab);
        tabWritten = static_cast<bool>(out);
    }
    std::cout << "  media tab of \"" << Narrow(picture.GetName(0)) << "\": "
              << (tabWritten ? FileLink(tabFile) : "not made") << "\n";
    std::cout << "  files in " << pages << ":";
    for (const auto& entry : fs::directory_iterator(pages)) std::cout << " " << entry.path().filename().string();
    std::cout << "\n";
    return reused && tabWritten;
}

} // namespace host
