// A package file is untrusted input: entity declarations refuse it, and nothing it names (an
// external entity, a DTD on a server or on disk) is ever fetched or opened.
#include "LxdOEBPackage.h"
#include "LxdOebPackageManifest.h"
#include "local_web_server.h"
#include "oeb_package_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace oebtest;

// Plants a marker word behind entity declarations and DTDs, reads packages that refer to it, and
// checks that the word turns up in nothing the package returns. Two outcomes are told apart: a
// declaration inside the package's own DOCTYPE makes ReadFile fail, while a DOCTYPE that merely
// names an outside DTD is read without it. The searches look for the first six letters, so a
// partly copied word is noticed too.
const char kSecretWord[] = "QUINCEMARMALADE";

// Joins the values into one string so that a single search covers them all.
std::wstring EverythingRead(LxdOEBPackage& package) {
    return package.GetTitle() + package.GetAuthor() + package.GetDescription() + package.GetLexiquillID() +
           package.GetManifest() + package.GetSpine();
}

// Nothing is escaped, so an entity reference passed as title or href reaches the parser as one.
// The DOCTYPE goes between the XML declaration and the root element, the place XML requires.
std::string WithDoctype(const std::string& doctype, const std::string& title, const std::string& href = "c1.html") {
    return "<?xml version=\"1.0\"?>\n" + doctype + "\n<package><metadata><dc:Title>" + title +
           "</dc:Title></metadata><manifest><item id=\"c1\" href=\"" + href +
           "\" media-type=\"text/x-oeb1-document\"/></manifest><spine><itemref idref=\"c1\"/></spine></package>";
}

TEST(OebPackageSafety, EntityDeclarationsRefuseThePackage) {
    lxdtest::TempDir dir;
    // It lies in a different folder from the packages below, so it can only be reached through the
    // entity's URL.
    const fs::path secret = dir.path() / "secret.txt";
    WriteBytes(secret, std::string(kSecretWord) + "\n");
    const std::string url = "file://" + secret.string();
    // Each level refers ten times to the one before, so &e9; would stand for 10^9 copies of a
    // 15-letter word. The test can only finish quickly if the package is refused before that is
    // expanded.
    std::string nested = "<!DOCTYPE package [\n<!ENTITY e0 \"" + std::string(kSecretWord) + "\">\n";
    for (int i = 1; i < 10; ++i) {
        nested += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) nested += "&e" + std::to_string(i - 1) + ";";
        nested += "\">\n";
    }
    nested += "]>";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"external entity in the title",
         WithDoctype("<!DOCTYPE package [<!ENTITY x SYSTEM \"" + url + "\">]>", "&x;", "&x;")},
        {"external parameter entity", WithDoctype("<!DOCTYPE package [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]>", "T")},
        {"nested entities", WithDoctype(nested, "&e9;")},
        {"internal entity", WithDoctype("<!DOCTYPE package [<!ENTITY t \"" + std::string(kSecretWord) + "\">]>", "&t;")},
        {"unparsed entity",
         WithDoctype("<!DOCTYPE package [<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"" + url + "\" NDATA n>]>", "T")},
    };
    // The unparsed entity is declared but never referred to, so the declaration alone has to be
    // enough for a refusal.
    for (const Case& c : cases) {
        lxdtest::TempDir folder;
        WriteBytes(folder.path() / "p.opf", c.bytes);
        LxdOEBPackage package;
        std::wstring where = W(folder.path());
        // The file is found as usual; the refusal belongs to ReadFile.
        ASSERT_TRUE(package.SetDir(where)) << c.what;
        EXPECT_FALSE(package.ReadFile()) << c.what;
        EXPECT_EQ(std::wstring::npos, EverythingRead(package).find(L"QUINCE")) << c.what;
        EXPECT_EQ(L"", package.GetManifest()) << c.what;
    }
}

// An OEB 1.0 package names its DTD; the reader neither fetches it from a server nor opens it
// from disk, and reads the package all the same.
TEST(OebPackageSafety, NamedDtdIsNeverFetchedOrOpened) {
    // The zero count at the end means something only if a fetch would reach this local server
    // directly.
    testweb::BypassProxiesForLoopback();
    testweb::LocalWebServer server;
    // Both copies of the DTD declare t as the marker word. Had either been loaded, the &t; in the
    // title would have turned into it.
    server.Serve("/pkg.dtd", "<!ENTITY t \"" + std::string(kSecretWord) + "\">", "application/xml-dtd");
    ASSERT_TRUE(server.Start());
    lxdtest::TempDir dir;
    const fs::path dtd = dir.path() / "pkg.dtd";
    WriteBytes(dtd, "<!ENTITY t \"" + std::string(kSecretWord) + "\">");

    const std::string doctypes[] = {
        "<!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0 Package//EN\" \"" + server.Url("/pkg.dtd") +
            "\">",
        "<!DOCTYPE package SYSTEM \"" + server.Url("/pkg.dtd") + "\">",
        "<!DOCTYPE package SYSTEM \"file://" + dtd.string() + "\">",
    };
    for (const std::string& doctype : doctypes) {
        lxdtest::TempDir folder;
        WriteBytes(folder.path() / "p.opf", WithDoctype(doctype, "T &amp; U &t;"));
        LxdOEBPackage package;
        std::wstring where = W(folder.path());
        ASSERT_TRUE(package.SetDir(where));
        ASSERT_TRUE(package.ReadFile()) << doctype;
        // rfind with position 0 is a "starts with" test. What the undeclared &t; leaves behind it
        // is not pinned.
        EXPECT_EQ(0u, package.GetTitle().rfind(L"T &amp; U", 0)) << doctype;
        EXPECT_EQ(std::wstring::npos, EverythingRead(package).find(L"QUINCE")) << doctype;
        LxdOebPackageManifest manifest;
        manifest.Load(package.GetManifest());
        EXPECT_EQ(1u, manifest.GetItemCount()) << doctype;
    }
    // Asked after the loop, so the zero covers all three DOCTYPEs.
    EXPECT_EQ(0, server.TotalRequests());
}

} // namespace
