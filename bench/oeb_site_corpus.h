#pragma once
// A made-up OEB package for the OEB import and web-site benchmark, the same on every run: a
// package file "book.opf" whose manifest lists 100 documents and then 200 small GIF pictures,
// and whose spine names the documents in order. Each document holds 10 headed articles (an
// "<h1>" and nine "<h2>") of 2 to 4 KB each, drawn from the full-text benchmark's vocabulary;
// every article has one named anchor, one link to another document's anchor, every fifth a
// link to a whole document, and a word with a character code page 1252 lacks. The fourth and
// the eighth article of a document show one picture each.
//
// The package also knows what an import must make of it: the records of the walk in order
// (the root, each article followed by its pictures, the overview), each article's stored HTML
// (pictures as embedded-media markers, anchor names prefixed with the article's id, the
// character as a reference) and the rows of the anchors table.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/fulltext_corpus.h"

namespace bench {

namespace fs = std::filesystem;

// A record the import writes, in the order of the walk.
struct OebRecord {
    enum Kind { kRoot, kArticle, kPicture, kOverview };
    Kind kind = kArticle;
    std::uint32_t id = 0;
    std::uint32_t parent = 0; // 0xFFFFFFFF outside the outline
    std::int16_t level = 0;
    std::uint8_t htmlLevel = 1;
    std::string name = "";      // the heading, the picture's alt text, the title, "Overview"
    std::string stored = "";    // an article's HTML as the viewdata table holds it (UTF-8, references)
    std::string pictureFile = ""; // a picture's file in the package folder
    std::size_t document = 0;
};

struct OebAnchorRow {
    std::string anchor, file, lqName;
};

class OebSitePackage {
public:
    static constexpr std::size_t kDocuments = 100;
    static constexpr std::size_t kArticlesPerDocument = 10;
    static constexpr std::size_t kPicturesPerDocument = 2;
    static constexpr std::size_t kPictureArticles[kPicturesPerDocument] = {3, 7};
    static constexpr const char* kTitle = "The Benchmark Atlas";
    static constexpr const char* kDescription = "A made-up package of a hundred documents.";

    explicit OebSitePackage(const fs::path& folder) : folder_(folder) {
        Make();
        Write();
    }

    const fs::path& Folder() const { return folder_; }
    fs::path PackageFile() const { return folder_ / "book.opf"; }
    const std::vector<OebRecord>& Records() const { return records_; }
    const std::vector<OebAnchorRow>& Anchors() const { return anchors_; }
    std::size_t Articles() const { return kDocuments * kArticlesPerDocument; }
    std::size_t Pictures() const { return kDocuments * kPicturesPerDocument; }
    // The links to another document's anchor or to a whole document, over the package.
    std::size_t Links() const { return links_; }
    // The bytes of all documents and of the package file.
    std::size_t DocumentBytes() const { return documentBytes_; }

    static std::string DocumentName(std::size_t d) { return Numbered("d", d + 1, 3) + ".html"; }
    static std::string PictureName(std::size_t p) { return Numbered("p", p + 1, 4) + ".gif"; }
    static std::string AnchorName(std::size_t article) { return Numbered("a", article + 1, 4); }

    // The bytes of picture `p`: a GIF header and seeded bytes, 600 to 1,000 of them.
    static std::string PictureBytes(std::size_t p) {
        std::mt19937 random(static_cast<std::uint32_t>(p + 7));
        std::string bytes = "GIF89a";
        const std::size_t size = 600 + p * 37 % 400;
        while (bytes.size() < size) bytes += static_cast<char>(random() & 0xFF);
        return bytes;
    }

    // Ids as the import hands them out: a document's first article is the document's manifest
    // position + 2, a picture its own; the further articles count on from the manifest's size + 2.
    static std::uint32_t DocumentId(std::size_t d) { return static_cast<std::uint32_t>(d + 2); }
    static std::uint32_t PictureId(std::size_t p) { return static_cast<std::uint32_t>(kDocuments + p + 2); }

private:
    static std::string Numbered(const char* prefix, std::size_t n, int digits) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%0*zu", prefix, digits, n);
        return text;
    }

    static void Put(const fs::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) std::abort();
    }

    // A word of the vocabulary, drawn about as often as its rank says (1/r).
    const std::string& Draw() {
        std::uniform_real_distribution<double> u(0.0, std::log(static_cast<double>(Corpus::kVocabulary) + 1));
        const auto rank = static_cast<std::size_t>(std::exp(u(random_))) - 1;
        return corpus_.Word(std::min(rank, Corpus::kVocabulary - 1));
    }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    static std::string Capital(std::string word) {
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
        return word;
    }
    std::string Words(int count) {
        std::string text;
        for (int w = 0; w < count; ++w) text += (w ? " " : "") + (w ? Draw() : Capital(Draw()));
        return text;
    }

    // Appends a piece of an article to both its source and its stored form.
    struct Article {
        std::string source, stored;
        void Both(const std::string& text) { source += text, stored += text; }
    };

    void Make() {
        std::uint32_t nextFreeId = static_cast<std::uint32_t>(kDocuments + Pictures() + 2);
        records_.push_back({.kind = OebRecord::kRoot, .id = 1, .level = 0, .name = kTitle});
        for (std::size_t d = 0; d < kDocuments; ++d) {
            const std::string href = DocumentName(d);
            std::string document = "<?xml version=\"1.0\"?>\n"
                                   "<!DOCTYPE html PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0 Document//EN\" "
                                   "\"http://openebook.org/dtds/oeb-1.0/oebdoc1.dtd\">\n<html>\n<head>\n<title>" +
                                   Words(3) + "</title>\n</head>\n<body>\n";
            anchors_.push_back({href, "", "lq:" + std::to_string(DocumentId(d))});
            for (std::size_t k = 0; k < kArticlesPerDocument; ++k) {
                const std::size_t number = d * kArticlesPerDocument + k;
                OebRecord r{.kind = OebRecord::kArticle, .document = d};
                r.id = k == 0 ? DocumentId(d) : nextFreeId++;
                r.parent = k == 0 ? 1 : DocumentId(d);
                r.htmlLevel = k == 0 ? 1 : 2;
                r.level = r.htmlLevel;
                r.name = Words(Between(2, 5));
                const std::string heading = "h" + std::to_string(r.htmlLevel);
                document += "<" + heading + ">" + r.name + "</" + heading + ">";
                Article a;
                // The named anchor opens the article's first paragraph.
                const std::string anchor = AnchorName(number);
                a.Both("\n<p><a name=\"");
                a.stored += std::to_string(r.id) + ";target=";
                a.Both(anchor + "\">" + Words(3) + "</a> " + Words(Between(6, 12)) + " caf\xC3\xA9 ");
                a.source += "\xE2\x86\x92", a.stored += "&#8594;";
                a.Both(" " + Words(Between(6, 12)) + ".</p>");
                // A link to an anchor of another document, and now and then to a whole one.
                const std::size_t target = (number * 7919 + 13) % Articles();
                const std::string other = DocumentName(target / kArticlesPerDocument);
                a.Both("\n<p>" + Words(Between(4, 8)) + " <a href=\"" + other + "#" + AnchorName(target) + "\">" +
                       Words(3) + "</a>.");
                ++links_;
                if (number % 5 == 0) {
                    a.Both(" " + Words(4) + " <a href=\"" + DocumentName((d + 1) % kDocuments) + "\">" + Words(2) +
                           "</a>.");
                    ++links_;
                }
                a.Both("</p>");
                std::vector<OebRecord> pictures;
                const std::size_t target_bytes = 2048 + static_cast<std::size_t>(Between(0, 2047));
                bool pictureShown = false;
                while (a.source.size() + 200 < target_bytes) {
                    a.Both("\n<p>");
                    for (int sentences = Between(2, 5); sentences > 0; --sentences)
                        a.Both(Words(Between(6, 20)) + ". ");
                    a.Both("</p>");
                    for (std::size_t slot = 0; slot < kPicturesPerDocument; ++slot) {
                        if (pictureShown || kPictureArticles[slot] != k) continue;
                        pictureShown = true;
                        const std::size_t p = d * kPicturesPerDocument + slot;
                        const std::string alt = Capital(Draw()) + " " + Draw();
                        const std::string width = std::to_string(Between(20, 400));
                        const std::string height = std::to_string(Between(20, 300));
                        a.source += "\n<p><img src=\"" + PictureName(p) + "\" width=\"" + width + "\" height=\"" +
                                    height + "\" alt=\"" + alt + "\"/></p>";
                        a.stored += "\n<p><!EMBEDDED=" + std::to_string(PictureId(p)) + " FRAME=off WIDTH=" + width +
                                    " HEIGHT=" + height + "   alt=\"" + alt + "\"/></p>";
                        pictures.push_back({.kind = OebRecord::kPicture,
                                            .id = PictureId(p),
                                            .parent = r.id,
                                            .level = static_cast<std::int16_t>(r.level + 1),
                                            .name = alt,
                                            .pictureFile = PictureName(p),
                                            .document = d});
                    }
                }
                if (pictures.size() != (k == kPictureArticles[0] || k == kPictureArticles[1] ? 1u : 0u)) std::abort();
                a.Both("\n");
                document += a.source;
                r.stored = a.stored;
                anchors_.push_back({anchor, href, "lq:" + std::to_string(r.id) + ";target=" + anchor});
                records_.push_back(r);
                records_.insert(records_.end(), pictures.begin(), pictures.end());
            }
            document += "</body>\n</html>\n";
            documents_.push_back(document);
        }
        records_.push_back({.kind = OebRecord::kOverview, .id = 999999998, .parent = 0xFFFFFFFF, .level = 300, .name = "Overview",
                            .stored = kDescription});
    }

    void Write() {
        fs::create_directories(folder_);
        std::string manifest, spine;
        for (std::size_t d = 0; d < kDocuments; ++d) {
            const std::string id = Numbered("d", d + 1, 3);
            manifest += "    <item id=\"" + id + "\" href=\"" + DocumentName(d) + "\" media-type=\"text/x-oeb1-document\"/>\n";
            spine += "    <itemref idref=\"" + id + "\"/>\n";
            Put(folder_ / DocumentName(d), documents_[d]);
            documentBytes_ += documents_[d].size();
        }
        for (std::size_t p = 0; p < Pictures(); ++p) {
            manifest += "    <item id=\"" + Numbered("p", p + 1, 4) + "\" href=\"" + PictureName(p) +
                        "\" media-type=\"image/gif\"/>\n";
            Put(folder_ / PictureName(p), PictureBytes(p));
        }
        const std::string package =
            "<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.0 Package//EN\" "
            "\"http://openebook.org/dtds/oeb-1.0/oebpkg1.dtd\">\n"
            "<package unique-identifier=\"bookid\">\n  <metadata>\n"
            "    <dc-metadata xmlns:dc=\"http://purl.org/dc/elements/1.0/\" "
            "xmlns:oebpackage=\"http://openebook.org/namespaces/oeb-package/1.0/\">\n"
            "      <dc:Title>" + std::string(kTitle) + "</dc:Title>\n"
            "      <dc:Creator role=\"aut\">The Benchmark Author</dc:Creator>\n"
            "      <dc:Identifier id=\"bookid\" scheme=\"OEB\">OEB-BENCH-1</dc:Identifier>\n"
            "      <dc:Identifier scheme=\"ISBN\">0-000-00001-9</dc:Identifier>\n"
            "      <dc:Publisher>The Benchmark Publisher</dc:Publisher>\n"
            "      <dc:Language>en</dc:Language>\n"
            "      <dc:Description>" + std::string(kDescription) + "</dc:Description>\n"
            "    </dc-metadata>\n  </metadata>\n  <manifest>\n" + manifest + "  </manifest>\n  <spine>\n" + spine +
            "  </spine>\n</package>\n";
        Put(PackageFile(), package);
        documentBytes_ += package.size();
    }

    fs::path folder_;
    Corpus corpus_;
    std::mt19937 random_{20261229};
    std::vector<std::string> documents_;
    std::vector<OebRecord> records_;
    std::vector<OebAnchorRow> anchors_;
    std::size_t links_ = 0;
    std::size_t documentBytes_ = 0;
};

} // namespace bench
