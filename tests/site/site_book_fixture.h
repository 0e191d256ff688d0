#pragma once
// A small book of a real library, written through the table layer, as the site writer gets it
// from a web-site compile: the root "Atlas"; "Rivers" with a link to its merged child "Delta", a
// link to its picture item "Coquet" and an embedded picture; "Hills" linking back to both
// articles. Merging level 2, so "Delta" is shown on the page of "Rivers". The book's attributes
// give the links the site's relative form and the media references their way up from a page.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "article_fixture.h"
#include "site_writer.h"

namespace sitetest {

namespace fs = std::filesystem;

constexpr DWORD kRoot = 1, kRivers = 2, kDelta = 3, kEmbedded = 4, kCoquet = 5, kHills = 6;

// Every regular file below `folder` with its bytes, by path.
std::map<fs::path, std::string> Snapshot(const fs::path& folder);
// The values of `attribute` ("href", "src") in the page's tags, in order.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& attribute);

class SiteBookTest : public arttest::ArticleBookTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rewrites the book with the embedded picture read from a file of the book folder named
    // `pictureFile` instead of from its record.
    void WriteSampleBook(const std::string& pictureFile = "");

    // The site attribute that leads a page's media references to the site's root, loaded as the
    // web-site compile loads the site's attributes.
    void UseMediaPrefix(const std::wstring& prefix);

    // Replaces the book's tables by the native sample book compiled through the compiler's classes.
    void UseCompiledSample();

    fs::path SiteFolder() const { return Root() / "site"; }
    site::SiteSettings Settings(bool filePerArticle) const;

private:
    std::wstring m_extension;
};

} // namespace sitetest
