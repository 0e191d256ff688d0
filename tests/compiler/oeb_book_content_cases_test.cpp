// The OEB content source over small packages: how documents are cut into articles, the media
// items of their pictures, the outline levels, the overview, the unused items, hrefs that would
// leave the package, headings without their closing tag, and characters outside code page 1252.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LxdOEBBookContent.h"
#include "LxdTable.h"
#include "oeb_package_fixture.h"
#include "test_support.h"
#include "tree_table_fixture.h"

namespace {

namespace fs = std::filesystem;

// One item of the walk as the content source answers it.
struct Walked {
    DWORD id = 0;
    int level = 0;
    int moType = 0;
    std::wstring name;
    std::wstring content;
    int htmlLevel = 0;
    int mediaType = 0;
    int format = 0;
    std::wstring caption;
    int location = 0;
    int isFile = 0;
};

struct Doc {
    std::string id, href, mediaType, text;
};

// A package folder: the files, a manifest of the items in order, a spine of `spine`.
class Package {
public:
    explicit Package(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

    void Write(const std::vector<Doc>& items, const std::vector<std::string>& spine, const std::string& title = "T",
               const std::string& description = "") {
        std::string manifest, refs;
        for (const Doc& d : items) {
            manifest += "<item id=\"" + d.id + "\" href=\"" + d.href + "\" media-type=\"" + d.mediaType + "\"/>\n";
            if (!d.text.empty()) {
                fs::create_directories((folder_ / d.href).parent_path());
                oebtest::WriteBytes(folder_ / d.href, d.text);
            }
        }
        for (const std::string& r : spine) refs += "<itemref idref=\"" + r + "\"/>\n";
        std::string metadata = "<dc:Title>" + title + "</dc:Title>";
        if (!description.empty()) metadata += "<dc:Description>" + description + "</dc:Description>";
        oebtest::WriteBytes(folder_ / "book.opf", oebtest::PackageText(metadata, manifest, refs));
    }

    std::vector<Walked> Walk(LxdOEBBookContent& content) const {
        content.SetInputDir(folder_.wstring());
        content.SetBookDir((folder_.parent_path() / "work").wstring());
        content.LoadContent();
        std::vector<Walked> items;
        while (content.NextItem() && items.size() < 1000)
            items.push_back({content.GetID(), content.GetLevel(), content.GetMOType(), content.GetName(),
                             content.GetViewData(), content.GetHtmlLevel(), content.GetMediaType(),
                             content.GetFormat(), content.GetCaption(), content.GetLocation(),
                             content.IsViewdataFileName()});
        return items;
    }
    std::vector<Walked> Walk() const {
        LxdOEBBookContent content;
        return Walk(content);
    }

    const fs::path& Folder() const { return folder_; }

private:
    fs::path folder_;
};

std::string Html(const std::string& title, const std::string& body) {
    return "<html><head><title>" + title + "</title></head>\n<body>" + body + "</body></html>\n";
}

Doc Document(const std::string& id, const std::string& text) {
    return {id, id + ".html", "text/x-oeb1-document", text};
}

class OebContentCases : public testing::Test {
protected:
    // The package built into the tree and viewdata tables of `book`, its anchors in "work".
    void BuildBook(const fs::path& book) {
        fs::create_directories(book);
        LxdCompiler compiler;
        {
            LxdViewdataTable viewdata;
            viewdata.Init((book / "viewdata").wstring(), LXD_DB_CODEBASE, &compiler);
            ASSERT_TRUE(viewdata.CreateTable());
            LxdOEBBookContent source;
            source.SetInputDir(package_.Folder().wstring());
            source.SetBookDir((book / "work").wstring());
            LxdTreeTable tree;
            tree.Init((book / "tree").wstring(), LXD_DB_CODEBASE, &compiler);
            tree.SetBookContent(&source);
            ASSERT_TRUE(tree.CreateTable());
            ASSERT_TRUE(tree.BuildTables(package_.Folder().wstring(), book.wstring()));
        }
        CloseAllTablesFromPath(dir_.wstr());
    }

    lxdtest::TempDir dir_;
    Package package_{dir_.path() / "pkg"};
};

TEST_F(OebContentCases, DocumentsAreCutIntoArticlesAtTheirHeadings) {
    package_.Write({Document("d1", Html("First", "before<h1>A</h1>x<h2>B</h2>y<h1>C</h1>z<h3>D</h3>w")),
                    Document("d2", Html("Second", "p<h1>E</h1>v"))},
                   {"d1", "d2"});
    const std::vector<Walked> items = package_.Walk();
    struct Row {
        DWORD id;
        int level, htmlLevel;
        std::wstring name, content;
    };
    // Two manifest items: further articles are numbered from 4 on.
    const std::vector<Row> expected = {
        {1, 0, 1, L"T", L""},   {2, 1, 1, L"A", L"x"}, {4, 2, 2, L"B", L"y"},
        {5, 1, 1, L"C", L"z"},  {6, 2, 3, L"D", L"w"}, {3, 1, 1, L"E", L"v"},
    };
    ASSERT_EQ(expected.size(), items.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].id, items[i].id);
        EXPECT_EQ(expected[i].level, items[i].level);
        EXPECT_EQ(expected[i].htmlLevel, items[i].htmlLevel);
        EXPECT_EQ(expected[i].name, items[i].name);
        EXPECT_EQ(expected[i].content, items[i].content);
        EXPECT_EQ(i == 0 ? LXD_MO_MC : LXD_MO_ME, items[i].moType);
    }
}

// Where a document without headings begins its one article, named by its title.
TEST_F(OebContentCases, ADocumentWithoutHeadingsIsOneArticleAfterItsBodyTag) {
    const struct {
        const char* text;
        const wchar_t* name;
        const wchar_t* content;
    } cases[] = {
        {"<html><head><title>One</title></head><body class=\"x\">p1</body></html>", L"One", L"p1"},
        {"<html><head><title>Two</title></head><body>p2</body>", L"Two", L"p2"},
        {"<head><title>Three</title></head>p3", L"Three", L"p3"},
        {"<title>Four", L"Four", L"<title>Four"},
        {"<head></head><title>Late</title>p5", L"NO TITLE", L"<title>Late</title>p5"},
        {"p6", L"NO TITLE", L"p6"},
        {"<body", L"NO TITLE", L""},
    };
    std::vector<Doc> docs;
    std::vector<std::string> spine;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        docs.push_back(Document("d" + std::to_string(i), cases[i].text));
        spine.push_back("d" + std::to_string(i));
    }
    package_.Write(docs, spine);
    const std::vector<Walked> items = package_.Walk();
    ASSERT_EQ(std::size(cases) + 1, items.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(i + 2, items[i + 1].id);
        EXPECT_EQ(1, items[i + 1].level);
        EXPECT_EQ(cases[i].name, items[i + 1].name);
        EXPECT_EQ(cases[i].content, items[i + 1].content);
    }
}

TEST_F(OebContentCases, HeadingsWithLinksStayInsideAndNamedAnchorsStartArticles) {
    package_.Write({Document("d1", Html("D", "<h1>A</h1>a<h2>See <a href=\"x.html\">x</a></h2>b"
                                             "<h2><a name=\"n\">N</a></h2>c<h2 class=\"k\">K</h2>d<H2>L</H2>e"))},
                   {"d1"});
    LxdOEBBookContent content;
    const std::vector<Walked> items = package_.Walk(content);
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ(L"A", items[1].name);
    EXPECT_EQ(L"a<h2>See <a href=\"x.html\">x</a></h2>b", items[1].content);
    EXPECT_EQ(3u, items[2].id);
    EXPECT_EQ(L"N", items[2].name);
    // Headings with attributes or in capitals are not seen.
    EXPECT_EQ(L"c<h2 class=\"k\">K</h2>d<H2>L</H2>e", items[2].content);

    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(0, table->InitFile((dir_.path() / "work" / "anchors").wstring(), false, false, false, true));
    ASSERT_EQ(2, table->NumRecs());
    table->GotoRec(2);
    std::wstring anchor, file, link;
    table->GetField("AnchorName", anchor);
    table->GetField("FileName", file);
    table->GetField("LqName", link);
    EXPECT_EQ(L"n", anchor);
    EXPECT_EQ(L"d1.html", file);
    EXPECT_EQ(L"lq:3", link);
}

TEST_F(OebContentCases, PicturesFollowTheirArticleAsMediaItems) {
    const std::string gif = "GIF89a-small";
    package_.Write({Document("d1", Html("D", "<h1>A</h1><img src=\"p.gif\"/>a<img src=\"q.jpg\" width=\"5\"/>"
                                             "<h2>B</h2>b<img src=\"p.gif\" alt=\"Again\"/>")),
                    Document("d2", Html("E", "<h1>C</h1>c<img src=\"none.gif\"/><img src=\"r.png\"/>")),
                    {"p", "p.gif", "image/gif", gif},
                    {"q", "q.jpg", "image/jpeg", "jpeg bytes"},
                    {"r", "r.png", "image/png", "png bytes"},
                    {"big", "big.gif", "image/gif", std::string(204801, 'b')},
                    {"edge", "edge.gif", "image/gif", std::string(204800, 'e')},
                    Document("d3", Html("F", "<h1>G</h1><img src=\"big.gif\"/><img src=\"edge.gif\"/>"))},
                   {"d1", "d2", "d3"});
    const std::vector<Walked> items = package_.Walk();
    const std::wstring folder = fs::canonical(package_.Folder()).wstring() + L"/";
    struct Row {
        DWORD id;
        int level, moType;
        std::wstring name, content;
        int mediaType, format, location;
    };
    const std::vector<Row> expected = {
        {1, 0, 1, L"T", L"", 10, 8, 3},
        {2, 1, 2, L"A", L"<!EMBEDDED=4 FRAME=off/>a<!EMBEDDED=5 FRAME=off WIDTH=5 />", 9, 8, 3},
        {4, 2, 3, L"Figure 1", folder + L"p.gif", 6, 1, 3},
        {5, 2, 3, L"Figure 2", folder + L"q.jpg", 6, 2, 3},
        {10, 2, 2, L"B", L"b<!EMBEDDED=4 FRAME=off alt=\"Again\"/>", 9, 8, 3},
        {4, 3, 3, L"Again", folder + L"p.gif", 6, 1, 3},
        {3, 1, 2, L"C", L"c<!EMBEDDED= FRAME=off/><!EMBEDDED=6 FRAME=off/>", 9, 8, 3},
        // The marker naming no item is skipped (its figure number is spent); an image format
        // the media codes do not know is stored as GIF.
        {6, 2, 3, L"Figure 4", folder + L"r.png", 6, 1, 3},
        {9, 1, 2, L"G", L"<!EMBEDDED=7 FRAME=off/><!EMBEDDED=8 FRAME=off/>", 9, 8, 3},
        {7, 2, 3, L"Figure 5", folder + L"big.gif", 6, 1, 2},
        {8, 2, 3, L"Figure 6", folder + L"edge.gif", 6, 1, 3},
    };
    ASSERT_EQ(expected.size(), items.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Row& e = expected[i];
        EXPECT_EQ(e.id, items[i].id);
        EXPECT_EQ(e.level, items[i].level);
        EXPECT_EQ(e.moType, items[i].moType);
        EXPECT_EQ(e.name, items[i].name);
        EXPECT_EQ(e.content, items[i].content);
        EXPECT_EQ(e.mediaType, items[i].mediaType);
        EXPECT_EQ(e.format, items[i].format);
        EXPECT_EQ(e.location, items[i].location);
        EXPECT_EQ(e.moType == 3 ? e.name : L"", items[i].caption);
        EXPECT_EQ(e.moType == 3 ? 1 : 0, items[i].isFile);
    }
}

TEST_F(OebContentCases, TheOverviewComesLastAndUnusedItemsAreHandedOutOnce) {
    package_.Write({{"css", "s.css", "text/x-oeb1-css", "body {}"},
                    Document("d1", Html("D", "<h1>A</h1><img src=\"p.gif\"/>")),
                    {"p", "p.gif", "image/gif", "GIF89a"},
                    {"q", "sub/q.gif", "image/gif", "GIF89a"},
                    Document("d2", Html("E", "<h1>B</h1>"))},
                   {"d1"}, "T", "Told &amp; more");
    LxdOEBBookContent content;
    const std::vector<Walked> items = package_.Walk(content);
    ASSERT_EQ(4u, items.size());
    const Walked& overview = items.back();
    EXPECT_EQ(999999998u, overview.id);
    EXPECT_EQ(300, overview.level);
    EXPECT_EQ(LXD_MO_MB, overview.moType);
    EXPECT_EQ(L"Overview", overview.name);
    EXPECT_EQ(L"Told &amp; more", overview.content);
    EXPECT_EQ(9, overview.mediaType);
    std::vector<std::wstring> unused;
    for (std::wstring href; content.GetNextUnusedItem(href);) unused.push_back(href);
    EXPECT_EQ((std::vector<std::wstring>{L"s.css", L"sub/q.gif", L"d2.html"}), unused);
    std::wstring href;
    EXPECT_FALSE(content.GetNextUnusedItem(href));
}

// A picture named by an "<object" tag takes the format of its subtype with "object" appended,
// GIF when the media codes know none; an article longer than 204800 characters lies in a file.
TEST_F(OebContentCases, ObjectsAndLongArticlesTakeTheirFormatAndLocation) {
    package_.Write({Document("d1", Html("D", "<h1>A</h1><object data=\"o.jpg\" height=\"3\">o</object>"
                                             "<img src=\"i.jpg\"/><h1>B</h1>" + std::string(204801, 'b'))),
                    {"o", "o.jpg", "image/jpeg", "JFIF"},
                    {"i", "i.jpg", "image/jpeg", "JFIF"}},
                   {"d1"});
    const std::vector<Walked> items = package_.Walk();
    ASSERT_EQ(5u, items.size());
    EXPECT_EQ(L"<!EMBEDDED=3 FRAME=off HEIGHT=3 >o</object><!EMBEDDED=4 FRAME=off/>", items[1].content);
    EXPECT_EQ(LXD_LOC_TABLE, items[1].location);
    EXPECT_EQ(3u, items[2].id);
    EXPECT_EQ(LXD_MF_GIF, items[2].format);
    EXPECT_EQ(4u, items[3].id);
    EXPECT_EQ(LXD_MF_JPG, items[3].format);
    EXPECT_EQ(L"B", items[4].name);
    EXPECT_EQ(LXD_LOC_FILE, items[4].location);
}

/*
 * A heading without its closing tag ends the document text where it stands: the walk goes on
 * with the next document instead of cutting articles from wrapped positions.
 */
TEST_F(OebContentCases, AHeadingWithoutItsClosingTagEndsTheDocumentThere) {
    // (No "</html>" after them: its "</h" would close them.)
    package_.Write({Document("d1", "<body><h1>A</h1>x<h2>B never closed <p>y</p>"),
                    Document("d2", "<html><head><title>E</title></head><body><h1>Open heading"),
                    Document("d3", "<body><h1>G</h1>g<h2>See <a href=\"x.html\">x</a>")},
                   {"d1", "d2", "d3"});
    const std::vector<Walked> items = package_.Walk();
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ(L"A", items[1].name);
    EXPECT_EQ(L"x", items[1].content);
    EXPECT_EQ(3u, items[2].id);
    EXPECT_EQ(L"E", items[2].name);
    EXPECT_EQ(L"", items[2].content);
    EXPECT_EQ(L"G", items[3].name);
    EXPECT_EQ(L"g", items[3].content);
}

// A picture right after its heading is the article's first character: its item is handed out.
TEST_F(OebContentCases, APictureRightAfterItsHeadingIsHandedOut) {
    package_.Write({Document("d1", Html("D", "<h1>A</h1><img src=\"p.gif\" alt=\"P\"/><h1>B</h1>")),
                    {"p", "p.gif", "image/gif", "GIF89a"}},
                   {"d1"});
    const std::vector<Walked> items = package_.Walk();
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ(L"P", items[2].name);
    EXPECT_EQ(3u, items[2].id);
    EXPECT_EQ(L"B", items[3].name);
}

/*
 * Hrefs that would read a file outside the package into the book: as a spine document, as a
 * picture and as an unused item. None of the secret file's text reaches any table or file of the
 * book, and no such href is handed out to be copied.
 */
TEST_F(OebContentCases, HrefsLeavingThePackageAreSkipped) {
    const fs::path secret = dir_.path() / "secret.html";
    oebtest::WriteBytes(secret, Html("CANARY", "<h1>CANARY</h1>CANARY"));
    fs::create_symlink(secret, package_.Folder() / "link.html");
    fs::create_directories(package_.Folder() / "sub");
    const std::string hrefs[] = {"../secret.html", secret.string(), "file://" + secret.string(),
                                 "sub/../../secret.html", "link.html"};
    std::vector<Doc> docs;
    std::vector<std::string> spine;
    std::string pictures;
    for (std::size_t i = 0; i < std::size(hrefs); ++i) {
        const std::string id = "x" + std::to_string(i);
        docs.push_back({id, hrefs[i], "text/x-oeb1-document", ""});
        docs.push_back({"i" + id, hrefs[i], "image/gif", ""});
        docs.push_back({"u" + id, hrefs[i], "text/x-oeb1-css", ""});
        spine.push_back(id);
        pictures += "<img src=\"" + hrefs[i] + "\"/>";
    }
    docs.push_back(Document("ok", Html("Fine", "<h1>Fine</h1>" + pictures)));
    spine.push_back("ok");
    package_.Write(docs, spine);

    LxdOEBBookContent content;
    const std::vector<Walked> items = package_.Walk(content);
    ASSERT_EQ(2u, items.size()); // the root and "Fine": every document and picture skipped
    EXPECT_EQ(L"Fine", items[1].name);
    for (const Walked& item : items) EXPECT_EQ(std::wstring::npos, item.content.find(L"CANARY"));
    std::wstring href;
    while (content.GetNextUnusedItem(href)) ADD_FAILURE() << "handed out " << std::string(href.begin(), href.end());

    // The same package built into tables: no file of the book holds the word.
    const fs::path book = dir_.path() / "book";
    ASSERT_NO_FATAL_FAILURE(BuildBook(book));
    for (const auto& entry : fs::recursive_directory_iterator(book)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(std::string::npos, treetest::ReadFile(entry.path()).find("CANARY")) << entry.path();
    }
}

// Characters outside code page 1252 become decimal references in the narrow tables; a UTF-8
// document without a byte-order mark is read as UTF-8.
TEST_F(OebContentCases, CharactersOutsideTheCodePageAreStoredAsReferences) {
    package_.Write({Document("d1", Html("D", "<h1>\xD7\x90 caf\xC3\xA9</h1>\xD7\x90<img src=\"p.gif\" alt=\"\xD7\x91\"/>")),
                    {"p", "p.gif", "image/gif", "GIF89a"}},
                   {"d1"}, "\xD7\x92");
    const fs::path book = dir_.path() / "book";
    ASSERT_NO_FATAL_FAILURE(BuildBook(book));
    std::unique_ptr<LxdTable> tree(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(0, tree->InitFile((book / "tree").wstring(), false, false, false, true));
    std::unique_ptr<LxdTable> view(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    ASSERT_EQ(0, view->InitFile((book / "viewdata").wstring(), false, false, false, true));
    ASSERT_EQ(3, tree->NumRecs());
    const std::string names[] = {"&#1490;", "&#1488; caf\xE9", "&#1489;"};
    for (std::int32_t r = 1; r <= 3; ++r) {
        tree->GotoRec(r);
        view->GotoRec(r);
        EXPECT_EQ(names[r - 1], treetest::Bytes(*tree, lxd::fld::NAME).substr(0, names[r - 1].size()));
    }
    view->GotoRec(2);
    EXPECT_EQ("&#1488;<!EMBEDDED=3 FRAME=off alt=\"&#1489;\"/>", treetest::Bytes(*view, lxd::fld::VIEWDATA));
    view->GotoRec(3);
    EXPECT_EQ("&#1489;", treetest::Bytes(*view, lxd::fld::CAPTION).substr(0, 7));
    tree.reset();
    view.reset();
    CloseAllTablesFromPath(dir_.wstr());
}

} // namespace
