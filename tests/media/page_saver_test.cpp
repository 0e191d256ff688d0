// Saving web pages from the test's own servers into a folder: what is fetched and how often,
// under which local names, what the saved page says, and what a cancel or a limit leaves.
#include "media/LxdFreezeURL.h"

#include "local_web_server.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using testweb::LocalWebServer;
using testweb::ScopedInternetSettings;
namespace fs = std::filesystem;

// Widens byte by byte without decoding, which is enough for the ASCII addresses used here.
std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Binary mode keeps line ends and picture bytes as they were saved. A file that cannot be opened
// reads as "", just like an empty one, so a test that expects an empty page must also check that
// the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kGif = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00;";

// The names in a folder, sorted.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the lists compared with this result need the
    // sort.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own server, folder and saver. A test registers what the server answers,
// starts it, saves through Save, then compares the files in the folder and the server's request
// counts.
class PageSaverTest : public ::testing::Test {
protected:
    void SetUp() override { testweb::BypassProxiesForLoopback(); }

    // Saves server_ `path` as "Index.html" in the test's folder.
    bool Save(const std::string& path, const std::wstring& title = L"", const std::wstring& user = L"",
              const std::wstring& password = L"") {
        return saver_.SavePage(L"Index.html", Wide(server_.Url(path)), dir_.wstr(), title, user, password);
    }
    // Gives "" for a file that was not saved; use Exists or FilesIn to tell that from an empty
    // page.
    std::string Saved(const std::string& name) const { return ReadFile(dir_.path() / name); }
    bool Exists(const std::string& name) const { return fs::exists(dir_.path() / name); }

    // Members are destroyed in reverse order, so the saver goes first, then the folder it writes
    // into, then the server it reads from.
    LocalWebServer server_;
    lxdtest::TempDir dir_;
    LxdFreezeURL saver_;
};

// Numbers run per kind over the whole saving, not per document: the page's logo is Image1 and the
// picture inside the frame is Image2. The frame gets its number before "/pics/page" is tried, so a
// frame's own resources are saved where its tag stands.
TEST_F(PageSaverTest, SavesThePageWithItsResourcesUnderNumberedNames) {
    // Covers what is kept, rewritten and dropped. Scripts and event attributes go, quoted or not;
    // "mailto:" and "#top" links stay; a "javascript:" link keeps its tag without the address; a
    // link to another page leaves only its text.
    server_.Serve("/page.html",
                  "<html><head><title>Old</title>\n"
                  "<link rel=\"stylesheet\" href=\"/css/main\">\n"
                  "<link rel=\"stylesheet\" href=\"/css/print\">\n"
                  "<script>alert(1)</script>\n"
                  "</head><body>\n"
                  "<img src=\"/pics/logo\"><img src=\"/PICS/LOGO\">\n"
                  "<frame src=\"frame.html\">\n"
                  "<img src=\"/pics/page\"><img src=\"/pics/missing\">\n"
                  "<a href=\"mailto:me@x.org\" onmouseover=\"go()\">mail</a> <a href=\"#top\">top</a> "
                  "<a href=\"other.html\">other</a>\n"
                  "<div onclick=steal>click</div> <a href=\"javascript:void(0)\">js</a>\n"
                  "</body></html>");
    server_.Serve("/frame.html",
                  "<html><title>Frame title</title><body><img src=\"pics/inner\"></body></html>");
    server_.Serve("/css/main", "body{color:red}", "text/css");
    server_.Serve("/css/print", "body{color:black}", "text/css");
    server_.Serve("/pics/logo", kGif, "image/gif");
    server_.Serve("/pics/inner", kGif + "inner", "image/gif");
    // Answers with success but sends HTML where a picture is wanted, so the img tag is dropped
    // just as for the 404 below.
    server_.Serve("/pics/page", "<HTML><body>no picture here</body></HTML>");
    server_.Serve("/pics/missing", "gone", "text/html", 404);
    server_.Serve("/other.html", "<html>other</html>");
    ASSERT_TRUE(server_.Start());

    // The given title replaces the page's own and is escaped: "A<b>&" becomes "A&lt;b&gt;&amp;".
    // The frame keeps the title it came with.
    ASSERT_TRUE(Save("/page.html", L"A<b>&"));
    EXPECT_FALSE(saver_.IsCancelled());
    EXPECT_EQ(Saved("Index.html"), "<html><head><title>A&lt;b&gt;&amp;</title>\n"
                                   "<link rel=\"stylesheet\" href=\"Stylesheet1.css\">\n"
                                   "<link rel=\"stylesheet\" href=\"Stylesheet2.css\">\n"
                                   "\n"
                                   "</head><body>\n"
                                   "<img src=\"Image1.gif\"><img src=\"Image1.gif\">\n"
                                   "<frame src=\"Frame1.html\">\n"
                                   "\n"
                                   "<a href=\"mailto:me@x.org\">mail</a> <a href=\"#top\">top</a> other\n"
                                   "<div>click</div> <a>js</a>\n"
                                   "</body></html>");
    EXPECT_EQ(Saved("Frame1.html"),
              "<html><title>Frame title</title><body><img src=\"Image2.gif\"></body></html>");
    EXPECT_EQ(Saved("Image1.gif"), kGif);
    EXPECT_EQ(Saved("Image2.gif"), kGif + "inner");
    EXPECT_EQ(Saved("Stylesheet1.css"), "body{color:red}");
    EXPECT_EQ(Saved("Stylesheet2.css"), "body{color:black}");
    // Comparing the whole listing also shows that the two failed pictures and any temporary files
    // left nothing behind.
    EXPECT_EQ(FilesIn(dir_.path()),
              (std::vector<std::string>{"Frame1.html", "Image1.gif", "Image2.gif", "Index.html",
                                        "Stylesheet1.css", "Stylesheet2.css"}));
    // The two logo references differ only in letter case and count as one resource: the first is
    // downloaded, the second reuses Image1.gif without a request.
    EXPECT_EQ(server_.Requests("/pics/logo"), 1);
    EXPECT_EQ(server_.Requests("/PICS/LOGO"), 0);
    EXPECT_EQ(server_.Requests("/other.html"), 0); // links are not followed
}

// When the page itself cannot be had, the saving fails and the folder stays empty. IsCancelled
// stays false, which is how a caller tells a failure from a stop by the progress callback.
TEST_F(PageSaverTest, PagesTheSaverCannotReadFailTheSaving) {
    server_.Serve("/missing", "gone", "text/html", 404);
    // Redirects to itself without end, so only the saver's own bound on redirects ends the
    // request.
    server_.Routes().Get("/loop",
                         [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // 2 << 20 is 2,097,152 bytes, twice the 1,048,576 allowed below.
    server_.Serve("/big", std::string(2 << 20, 'x'));
    ASSERT_TRUE(server_.Start());
    ScopedInternetSettings settings({"MaxResourceBytes=1048576"});
    for (const char* path : {"/missing", "/loop", "/big"}) {
        EXPECT_FALSE(Save(path)) << path;
        EXPECT_FALSE(saver_.IsCancelled()) << path;
        EXPECT_TRUE(FilesIn(dir_.path()).empty()) << path;
    }
    // The page address must be a web address too; a file address is refused even as the starting
    // point.
    EXPECT_FALSE(saver_.SavePage(L"Index.html", L"file:///etc/hostname", dir_.wstr(), L"", L"", L""));
    EXPECT_FALSE(
        saver_.SavePage(L"../Index.html", Wide(server_.Url("/missing")), dir_.wstr(), L"", L"", L""));
}

// The base for relative references is the address a document finally came from. "/start" redirects
// to "/moved/", so "img/x.gif" means "/moved/img/x.gif", while "img/y.gif" in the frame
// "/sub/f.html" means "/sub/img/y.gif".
TEST_F(PageSaverTest, ReferencesResolveAgainstTheirOwnDocumentAndOnlyWebAddressesAreFetched) {
    server_.Routes().Get(
        "/start", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/moved/"); });
    // The page is put together when the request arrives because it contains the full address of
    // the running server.
    server_.Routes().Get("/moved/", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content("<img src=\"" + server_.Url("/a.b/pic") +
                            "\"><img src=\"img/x.gif\"><frame src=\"/sub/f.html\">"
                            "<img src=\"file:///etc/hostname\"><img src=\"/etc/hostname\">"
                            "<img src=\"ftp://127.0.0.1/x\"><img src=\"img/last\">",
                        "text/html");
    });
    server_.Serve("/sub/f.html", "<img src=\"img/y.gif\">");
    for (const char* path : {"/a.b/pic", "/moved/img/x.gif", "/sub/img/y.gif", "/moved/img/last"})
        server_.Serve(path, kGif + path, "image/gif");
    ASSERT_TRUE(server_.Start());

    ASSERT_TRUE(Save("/start"));
    // The last picture is Image5 because a failed download uses up its number: Image3 went to the
    // frame's picture and Image4 to the missing "/etc/hostname". The file and ftp references are
    // dropped without taking a number.
    EXPECT_EQ(Saved("Index.html"),
              "<img src=\"Image1.gif\"><img src=\"Image2.gif\"><frame src=\"Frame1.html\">"
              "<img src=\"Image5.gif\">");
    EXPECT_EQ(Saved("Frame1.html"), "<img src=\"Image3.gif\">");
    EXPECT_EQ(Saved("Image1.gif"), kGif + "/a.b/pic");
    EXPECT_EQ(Saved("Image2.gif"), kGif + "/moved/img/x.gif");
    EXPECT_EQ(Saved("Image3.gif"), kGif + "/sub/img/y.gif");
    EXPECT_EQ(Saved("Image5.gif"), kGif + "/moved/img/last");
    // "/etc/hostname" is an address on the page's site, asked for there (and missing: Image4 is
    // not saved); no file of the disk is read.
    EXPECT_EQ(server_.Requests("/etc/hostname"), 1);
    // The six are Index.html, Frame1.html and images 1, 2, 3 and 5.
    EXPECT_EQ(FilesIn(dir_.path()).size(), 6u);
}

// The query and the fragment are cut off before the extension is looked for, so "/pic?name=x.exe"
// has none and "/pic.jpg#part.txt" has jpg. Only the part after the last dot counts (gz of
// "file.tar.gz"), and its letter case is kept. An extension that is empty, too long or holds other
// characters, such as "%" or "_", gives way to gif, the type the server sends.
TEST_F(PageSaverTest, LocalNamesTakeAPlainExtensionOfTheLastPathSegmentOnly) {
    struct Case {
        const char* reference;
        const char* localName;
    } cases[] = {
        {"/a.b/pic", "Image1.gif"},
        {"/pic.PNG?x=1.sh", "Image2.PNG"},
        {"/pic?name=x.exe", "Image3.gif"},
        {"/pic.jpg#part.txt", "Image4.jpg"},
        {"/file.tar.gz", "Image5.gz"},
        {"/x.verylongext", "Image6.gif"},
        {"/x.j%2Fpg", "Image7.gif"},
        {"/dir.d/", "Image8.gif"},
        {"/x.", "Image9.gif"},
        {"/x.web_p", "Image10.gif"},
    };
    // The page and the expected result are built from the same table in the same order, so row n
    // of the table must come out as image n. A new row belongs at the end, or the numbers after it
    // shift.
    std::string page;
    for (const Case& c : cases)
        page += std::string("<img src=\"") + c.reference + "\">\n";
    server_.Serve("/page.html", page);
    // The lookahead leaves "/page.html" to its own route; every other path gets the same picture,
    // so the names can differ only through the reference.
    server_.Routes().Get(R"(/(?!page\.html).*)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kGif, "image/gif");
    });
    ASSERT_TRUE(server_.Start());

    ASSERT_TRUE(Save("/page.html"));
    std::string expected;
    for (const Case& c : cases) {
        expected += std::string("<img src=\"") + c.localName + "\">\n";
        // The rewritten page alone would not show that a file of that name was really written.
        EXPECT_TRUE(Exists(c.localName)) << c.reference;
    }
    EXPECT_EQ(Saved("Index.html"), expected);
}

// A reference that fails takes away as little as its tag allows: the table cell loses only its
// background, while bgsound, the stylesheet link and the movie param go whole. References still
// resolve against the page's own address, and the base tag that names another site is removed.
TEST_F(PageSaverTest, TagsOfEveryKindHaveTheirResourcesFetchedOrRemoved) {
    // Follow the numbers: "bg" is Image1, "missing" uses up 2, and "movie.swf" is Image3 in both
    // the embed and the param. The form loses its action. A srcset goes when the tag has a src and
    // stays when it stands alone. The refresh with an address has its target saved as Link1.html;
    // the one with only a delay is removed. An alt of "a" stays, one of "(x)" does not.
    server_.Serve(
        "/page.html",
        "<title>Old</title><body background=\"bg\" onload=\"x()\"><table><tr><td "
        "background=\"missing\">c</td>"
        "<th background=\"bg\" style=\"background:url(x)\">h</th></tr></table>\n"
        "<base href=\"http://elsewhere.test/\">\n"
        "<form action=\"/post\" method=\"post\" onsubmit=\"send()\"><input name=q></form>\n"
        "<embed src=\"movie.swf\"><bgsound src=\"missing\"><image src=\"bg\">"
        "<img src=\"bg\" srcset=\"bg2x 2x\" alt=\"a\"><img srcset=\"bg3x 3x\">\n"
        "<object><param name=\"movie\" value=\"movie.swf\"><param name=\"quality\" value=\"high\">"
        "<param name=\"movie\" value=\"missing\"></object>\n"
        "<iframe src=\"inner.html\"></iframe><iframe src=\"missing\">fallback</iframe>\n"
        "<meta http-equiv=\"Refresh\" content=\"5; url=next.html\"><meta http-equiv=\"refresh\" "
        "content=\"5\">\n"
        "<link rel=\"icon\" href=\"icon.ico\"><link rel=\"alternate stylesheet\" href=\"missing\">\n"
        "<area href=\"other.html\" shape=rect><area href=\"#a\" alt=\"(x)\">"
        "<a name=\"top\">anchor</a><a href=\"other.html\"><b>bold</b> text</a>"
        "</body>");
    server_.Serve("/bg", kGif, "image/gif");
    server_.Serve("/movie.swf", "FWS", "application/x-shockwave-flash");
    server_.Serve("/inner.html", "<p onclick=\"x\">inner<script>bad()</script></p>");
    server_.Serve("/next.html", "<title>next</title><img src=\"bg\">");
    ASSERT_TRUE(server_.Start());

    // The title is written as ASCII, whatever it holds.
    ASSERT_TRUE(Save("/page.html", L"Caf\u00e9 \u2013 \u2713\u00a0\"x'\t"));
    // Each character outside ASCII becomes its decimal reference: U+00E9 is &#233;, U+2013 is
    // &#8211;, U+2713 is &#10003;. The tab is written as &#9;, while the quotes stay as they are.
    EXPECT_EQ(Saved("Index.html"),
              "<title>Caf&#233; &#8211; &#10003;&#160;\"x'&#9;</title><body "
              "background=\"Image1.gif\"><table><tr><td>c</td>"
              "<th background=\"Image1.gif\">h</th></tr></table>\n"
              "\n"
              "<form method=\"post\"><input name=q></form>\n"
              "<embed src=\"Image3.swf\"><image src=\"Image1.gif\">"
              "<img src=\"Image1.gif\" alt=\"a\"><img srcset=\"bg3x 3x\">\n"
              "<object><param name=\"movie\" value=\"Image3.swf\"><param name=\"quality\" value=\"high\">"
              "</object>\n"
              "<iframe src=\"Frame1.html\"></iframe>fallback</iframe>\n"
              "<meta http-equiv=\"Refresh\" content=\"5; url=Link1.html\">\n"
              "<link rel=\"icon\" href=\"icon.ico\">\n"
              "<area href=\"#a\"><a name=\"top\">anchor</a><b>bold</b> text</body>");
    // A frame's document goes through the same removal of scripts and event attributes as the main
    // page.
    EXPECT_EQ(Saved("Frame1.html"), "<p>inner</p>");
    EXPECT_EQ(Saved("Link1.html"),
              "<title>next</title><img src=\"Image1.gif\">"); // only the page's own title changes
    // One download serves the body, the header cell, both image tags and the page behind the
    // refresh, so the record of what was fetched spans all documents of a saving.
    EXPECT_EQ(server_.Requests("/bg"), 1);
    // An icon link is neither fetched nor rewritten, and a form's target is never requested.
    EXPECT_EQ(server_.Requests("/icon.ico"), 0);
    EXPECT_EQ(server_.Requests("/post"), 0);
}

// Dropping a link means dropping the end tag that closes it, which takes tracking of open links.
// In the first case the only end tag belongs to the inner, kept link, so it stays. In the third
// both links go, and both end tags with them. In the last, the surplus end tag comes while no
// removed link is open, so it stays.
TEST_F(PageSaverTest, ARemovedLinkLosesItsOwnEndTagOnly) {
    struct Case {
        const char* page;
        const char* saved;
    } cases[] = {
        {"<a href=\"o.html\">a<a href=\"#t\">b</a>", "a<a href=\"#t\">b</a>"},
        {"<p><a href=\"o.html\">x</p><a href=\"#t\">y</a>", "<p>x</p><a href=\"#t\">y</a>"},
        {"<a href=\"o.html\"><a href=\"p.html\">z</a></a>", "z"},
        {"<a href=\"#t\">k</a></a><a href=\"o.html\">r</a>", "<a href=\"#t\">k</a></a>r"},
    };
    // All cases share one saver and one folder, so each saving must replace the Index.html of the
    // one before and start with no link left open.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        server_.Serve("/case" + std::to_string(i), cases[i].page);
    ASSERT_TRUE(server_.Start());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(Save("/case" + std::to_string(i))) << cases[i].page;
        EXPECT_EQ(Saved("Index.html"), cases[i].saved) << cases[i].page;
    }
}

// Five redirects are followed and a sixth is not: "/r/5" reaches the picture after five hops,
// while "/r/6" would need one more and its tag is removed.
TEST_F(PageSaverTest, RedirectsAreBoundedPerResource) {
    server_.Routes().Get(R"(/r/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        // The number in the path is the count of redirects still to come; 0 answers with the
        // picture.
        const int left = std::stoi(req.matches[1]);
        if (left == 0)
            res.set_content(kGif, "image/gif");
        else
            res.set_redirect("/r/" + std::to_string(left - 1));
    });
    server_.Serve("/page.html", "<img src=\"/r/5\"><img src=\"/r/6\">");
    ASSERT_TRUE(server_.Start());
    ASSERT_TRUE(Save("/page.html"));
    EXPECT_EQ(Saved("Index.html"), "<img src=\"Image1.gif\">");
    EXPECT_FALSE(Exists("Image2.gif"));
}

// With three downloads allowed, the big picture, pic1 and pic2 use them up. The big one fails but
// keeps number 1, so the other two are Image2 and Image3. The last reference, pic1 again, still
// works past the limit because a resource already saved costs no download.
TEST_F(PageSaverTest, ResourcesPastTheSizeAndCountLimitsFailAndLeaveNothing) {
    // 4 << 20 is 4,194,304 bytes, four times the size limit set below.
    server_.Serve("/big", std::string(4 << 20, 'x'), "image/gif");
    for (int i = 1; i <= 4; ++i)
        server_.Serve("/pic" + std::to_string(i), kGif, "image/gif");
    server_.Serve("/page.html", "<img src=\"/big\"><img src=\"/pic1\"><img src=\"/pic2\"><img src=\"/pic3\">"
                                "<img src=\"/pic4\"><img src=\"/pic1\">");
    ASSERT_TRUE(server_.Start());
    ScopedInternetSettings settings({"MaxResourceBytes=1048576", "MaxSavingResources=3"});
    ASSERT_TRUE(Save("/page.html"));
    // The big one is the first of three downloads allowed; the fourth image is not asked for.
    EXPECT_EQ(Saved("Index.html"),
              "<img src=\"Image2.gif\"><img src=\"Image3.gif\"><img src=\"Image2.gif\">");
    EXPECT_EQ(FilesIn(dir_.path()), (std::vector<std::string>{"Image2.gif", "Image3.gif", "Index.html"}));
    // The count is checked before a request is sent, so what lies past the limit never reaches the
    // server.
    EXPECT_EQ(server_.Requests("/pic3"), 0);
    EXPECT_EQ(server_.Requests("/pic4"), 0);
}

// The page counts towards the total along with its resources. It has 33 bytes; with the first
// picture that makes 633, within 1000, and the second would make 1233, so only that one is
// dropped.
TEST_F(PageSaverTest, TheBytesOfASavingAreBounded) {
    server_.Serve("/pic", std::string(600, 'p'), "image/gif");
    server_.Serve("/pic2", std::string(600, 'q'), "image/gif");
    server_.Serve("/page.html", "<img src=\"/pic\"><img src=\"/pic2\">");
    ASSERT_TRUE(server_.Start());
    {
        // The block ends these settings before the next ones are made.
        ScopedInternetSettings settings({"MaxSavingBytes=1000"});
        ASSERT_TRUE(Save("/page.html"));
        EXPECT_EQ(Saved("Index.html"), "<img src=\"Image1.gif\">");
        EXPECT_FALSE(Exists("Image2.gif"));
    }
    // Less than the 33 bytes of the page itself, so here the whole saving fails instead of a
    // single resource.
    ScopedInternetSettings settings({"MaxSavingBytes=20"});
    // Without this, the page left by the first saving would still be there and the last check
    // could not tell whether the second wrote one.
    fs::remove(dir_.path() / "Index.html");
    EXPECT_FALSE(Save("/page.html"));
    EXPECT_FALSE(Exists("Index.html"));
}

// Both chains are endless, as each document refers to number n + 1, so only the depth limit ends
// them. The start page has n=0 and the nested ones n=1 to 8; n=9 is not requested.
TEST_F(PageSaverTest, FramesAndRefreshTargetsNestAtMostEightDeep) {
    server_.Routes().Get("/frames", [](const httplib::Request& req, httplib::Response& res) {
        const int n = std::stoi(req.get_param_value("n"));
        res.set_content("<frame src=\"/frames?n=" + std::to_string(n + 1) + "\">", "text/html");
    });
    server_.Routes().Get("/refresh", [](const httplib::Request& req, httplib::Response& res) {
        const int n = std::stoi(req.get_param_value("n"));
        res.set_content("<meta http-equiv=\"refresh\" content=\"0;url=/refresh?n=" + std::to_string(n + 1) +
                            "\">",
                        "text/html");
    });
    ASSERT_TRUE(server_.Start());
    struct Case {
        const char* path;
        const char* word;
        const char* lastPage; // the eighth page, whose reference could not be saved
    } cases[] = {{"/frames", "Frame", "<frame src=\"\">"}, {"/refresh", "Link", ""}};
    // Both cases can share the folder because their nested pages have different names, Frame1 to
    // Frame8 and Link1 to Link8. Only Index.html is overwritten.
    for (const Case& c : cases) {
        ASSERT_TRUE(Save(std::string(c.path) + "?n=0")) << c.path;
        // Requests are counted by path without the query, so all values of n add up here.
        EXPECT_EQ(server_.Requests(c.path), 9) << c.path; // the page and eight nested ones
        for (int n = 1; n <= 8; ++n)
            EXPECT_TRUE(Exists(c.word + std::to_string(n) + ".html")) << c.path << n;
        EXPECT_FALSE(Exists(c.word + std::string("9.html"))) << c.path;
        // At the limit a frame keeps its tag with an empty src, while a refresh tag is removed
        // whole. That leaves Link8.html empty, and the Exists check above is what proves it was
        // written.
        EXPECT_EQ(Saved(c.word + std::string("8.html")), c.lastPage) << c.path;
    }
}

// A resource that sends nothing for too long is given up like any other failure, and the page is
// still saved.
TEST_F(PageSaverTest, AStalledResourceIsAbandoned) {
    server_.Routes().Get("/stall", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("image/gif", [](size_t offset, httplib::DataSink& sink) {
            // Only the first call waits: 3 seconds of silence, longer than the 2 seconds set as
            // LowSpeedTime below.
            if (offset == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3000));
            sink.write("GIF89a", 6);
            sink.done();
            return true;
        });
    });
    server_.Serve("/page.html", "<img src=\"/stall\">");
    ASSERT_TRUE(server_.Start());
    ScopedInternetSettings settings({"LowSpeedTime=2", "LowSpeedLimit=1"});
    ASSERT_TRUE(Save("/page.html"));
    EXPECT_EQ(Saved("Index.html"), "");
    // The page held nothing but the picture, so its text is empty. The listing shows that the file
    // exists and that the abandoned download left none.
    EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"Index.html"});
}

// The user and password are meant for the site of the page. Resources from a second server are
// fetched and saved as usual, but without an Authorization header.
TEST_F(PageSaverTest, CredentialsGoToThePagesOwnSiteAlone) {
    LocalWebServer other;
    other.Serve("/pic", kGif, "image/gif");
    other.Serve("/style", "p{}", "text/css");
    ASSERT_TRUE(other.Start());
    // The other server is already running here, so its full addresses can be written into the
    // page.
    server_.Serve("/page.html", "<img src=\"/own\"><img src=\"" + other.Url("/pic") +
                                    "\"><link rel=stylesheet href=\"" + other.Url("/style") + "\">");
    server_.Serve("/own", kGif, "image/gif");
    ASSERT_TRUE(server_.Start());

    ASSERT_TRUE(Save("/page.html", L"", L"reader", L"secret"));
    EXPECT_EQ(Saved("Index.html"), "<img src=\"Image1.gif\"><img src=\"Image2.gif\"><link rel=stylesheet "
                                   "href=\"Stylesheet1.css\">");
    const auto own = server_.Authorizations();
    // Two requests, the page and its own picture. Asserting the count first keeps the loop below
    // from passing on an empty list.
    ASSERT_EQ(own.size(), 2u);
    for (const std::string& header : own)
        EXPECT_EQ(header, "Basic cmVhZGVyOnNlY3JldA==");
    const auto elsewhere = other.Authorizations();
    // The picture and the stylesheet were both requested; an empty entry stands for a request
    // without the header.
    ASSERT_EQ(elsewhere.size(), 2u);
    for (const std::string& header : elsewhere)
        EXPECT_EQ(header, "");
}

// Shared by a test and the Record callback: the test sets when to stop and reads afterwards what
// was reported.
struct ProgressLog {
    std::vector<DWORD> currents;
    int stopAtCall = 0; // 0: never
};

// Progress callback for the saver; returning false cancels the saving. The context is the pointer
// handed to SetCallback and must be a ProgressLog that outlives the saving.
bool Record(DWORD current, DWORD, void* context) {
    auto* log = static_cast<ProgressLog*>(context);
    log->currents.push_back(current);
    // The call is logged before this test, so stopAtCall is the number of the call that cancels:
    // with 2, the first call sees size 1 and goes on, the second sees 2 and stops.
    return log->stopAtCall == 0 || static_cast<int>(log->currents.size()) < log->stopAtCall;
}

// A cancelled saving returns false like a failed one, but sets IsCancelled. A page is not there
// until its references are dealt with, so neither Index.html nor the frame around the unfinished
// picture may exist. A picture finished before the cancel is not checked for.
TEST_F(PageSaverTest, ACancelLeavesNoPageAndNoPartFile) {
    // Makes the page span several blocks of 1024 bytes, so the second report comes while it is
    // still loading.
    const std::string padding(5000, ' ');
    server_.Serve("/big.html", "<html>" + padding + "<img src=\"/pic\"></html>");
    server_.Serve("/small.html", "<html><img src=\"/pic\"><frame src=\"/frame.html\"></html>");
    server_.Serve("/frame.html", "<img src=\"/big\">");
    server_.Serve("/pic", kGif, "image/gif");
    // Large for the same reason: the small page, its picture and the frame take one report each,
    // and the fourth is the first block of this picture.
    server_.Serve("/big", kGif + std::string(5000, 'x'), "image/gif");
    ASSERT_TRUE(server_.Start());
    // Stopped while the page comes (its second block), and while an image of a frame comes after
    // the page and its own image did (the page, its image, the frame, then the frame's image).
    struct Case {
        const char* path;
        int stopAtCall;
    } cases[] = {{"/big.html", 2}, {"/small.html", 4}};
    for (const Case& c : cases) {
        ProgressLog log;
        log.stopAtCall = c.stopAtCall;
        // The log lives for one turn of the loop only, so the saver is given the new one before
        // each saving.
        saver_.SetCallback(&Record, &log);
        EXPECT_FALSE(Save(c.path)) << c.path;
        EXPECT_TRUE(saver_.IsCancelled()) << c.path;
        // Equality shows that no further report came after the callback had answered false.
        EXPECT_EQ(static_cast<int>(log.currents.size()), c.stopAtCall) << c.path;
        EXPECT_GE(log.currents.back(), 1024u) << c.path; // a report comes a block at a time
        for (const std::string& name : FilesIn(dir_.path())) {
            EXPECT_NE(name, "Index.html") << c.path;
            EXPECT_NE(name, "Frame1.html") << c.path;
            EXPECT_EQ(name.find(".part"), std::string::npos) << c.path << " " << name;
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << c.path << " " << name;
        }
        // Clears what the first case may have left, so the second is judged alone. The folder is
        // made again because listing a missing one throws.
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
    }
}

// Stands outside the fixture because this server needs its certificate and key when it is
// constructed. The same page is refused while the certificate is unknown and saved once the
// settings name it.
TEST(PageSaverTls, VerifiesAgainstTheSystemOrTheNamedCertificates) {
    testweb::BypassProxiesForLoopback();
    lxdtest::TempDir dir;
    std::string cert, key;
    ASSERT_TRUE(testweb::MakeTestCertificate(dir.str(), cert, key));
    LocalWebServer server(cert, key);
    server.Serve("/page.html", "<img src=\"pic.png\">");
    server.Serve("/pic.png", "\x89PNG", "image/png");
    ASSERT_TRUE(server.Start());
    // A folder of its own keeps the saved files apart from the certificate files made in the
    // parent.
    const fs::path folder = dir.path() / "saved";
    fs::create_directories(folder);

    LxdFreezeURL saver;
    {
        // With no CAFile set, the freshly made certificate is not among those the system knows, so
        // the saving fails and writes no page.
        ScopedInternetSettings settings({});
        EXPECT_FALSE(
            saver.SavePage(L"Index.html", Wide(server.Url("/page.html")), folder.wstring(), L"", L"", L""));
        EXPECT_FALSE(fs::exists(folder / "Index.html"));
    }
    // Names the server's own certificate as the one to verify against. The same saver now
    // succeeds, so the earlier refusal leaves no lasting state, and the picture comes over the
    // same verified connection settings.
    ScopedInternetSettings settings({"CAFile=" + cert});
    ASSERT_TRUE(
        saver.SavePage(L"Index.html", Wide(server.Url("/page.html")), folder.wstring(), L"", L"", L""));
    EXPECT_EQ(ReadFile(folder / "Index.html"), "<img src=\"Image1.png\">");
    EXPECT_EQ(ReadFile(folder / "Image1.png"), "\x89PNG");
}

} // namespace
