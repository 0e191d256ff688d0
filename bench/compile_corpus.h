#pragma once
// A made-up native book input for the compile benchmark, the same on every run: the full-text
// benchmark's seeded articles (150-450 words each) as the records of "Tree.txt" on three levels
// (the root, a chapter every 25 articles, sections under it). Odd ids keep their text in an
// article file, even ids in master HTML files of 250 articles each (listed in "FileList.txt");
// every tenth record has a small GIF as its second content, every hundredth a picture of
// 250,000 bytes instead, which the build copies into a data folder. A book may ask for another
// count and size of large pictures (CompileMedia), spread evenly over its records.
//
// Beside the outline stand the book's metadata files, as a publishing tool hands them to the
// compiler: "lib.txt" (template, ISBN, title, kind), "line1.txt" and "EndLines.txt" (the first and
// the two closing lines of "Tree.txt"), "attributes.txt" with its side files, "Overview.txt" and
// "fonts.txt" naming the book's two fonts, which WriteFonts puts into a fonts folder.
//
// The book also knows what each record must hold after a build, so that a build's tables can be
// checked against it.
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

struct CompileRecord {
    enum Media { kNoMedia, kGif, kLarge };

    std::uint32_t id = 0;
    std::uint16_t level = 0;
    std::uint32_t parent = 0, childNumber = 0, children = 0;
    std::string name;
    std::string text;    // the article's HTML, each line ending with CR LF
    bool master = false; // the text stands in a master HTML file
    Media media = kNoMedia;
    std::string mediaFile; // the media file's name in the input folder
};

// How many large pictures a book has and how big each is; no count: every hundredth record.
struct CompileMedia {
    std::size_t largeFiles = 0;
    std::size_t largeBytes = 250000;
};

class CompileBook {
public:
    static constexpr std::size_t kPerMaster = 250;
    static constexpr std::size_t kChapterEvery = 25;
    static constexpr const char* kTemplate = "Classic";
    static constexpr const char* kIsbn = "BENCH-0001";
    static constexpr const char* kFonts[] = {"benchserif.ttf", "benchsans.ttf"};
    static constexpr std::size_t kFontBytes = 60000;

    // Makes the records of `count` articles and writes the input into `folder`.
    CompileBook(std::size_t count, const fs::path& folder, CompileMedia media = {})
        : folder_(folder), media_(media) {
        static const Corpus corpus;
        const std::vector<Article> articles = corpus.Articles(count);
        std::uint32_t chapter = 0, chapters = 0, sections = 0;
        for (std::size_t i = 0; i < count; ++i) {
            CompileRecord r;
            r.id = static_cast<std::uint32_t>(i + 1);
            r.name = articles[i].title;
            r.text = articles[i].document + "\r\n";
            r.master = r.id % 2 == 0;
            if (r.id == 1) {
                r.level = 0;
            } else if ((r.id - 2) % kChapterEvery == 0) {
                r.level = 1, r.parent = 1, r.childNumber = ++chapters;
                chapter = r.id, sections = 0;
            } else {
                r.level = 2, r.parent = chapter, r.childNumber = ++sections;
            }
            if (Large(r.id, count))
                r.media = CompileRecord::kLarge, r.mediaFile = Hex(r.id) + ".jpg";
            else if (r.id % 10 == 0)
                r.media = CompileRecord::kGif, r.mediaFile = Hex(r.id) + ".gif";
            records_.push_back(r);
        }
        for (CompileRecord& r : records_)
            if (r.parent != 0) ++records_[r.parent - 1].children;
        Write();
    }

    const fs::path& Folder() const { return folder_; }
    const std::vector<CompileRecord>& Records() const { return records_; }
    std::size_t Size() const { return records_.size(); }

    // The bytes of a record's media file.
    std::string MediaBytes(const CompileRecord& r) const {
        if (r.media == CompileRecord::kNoMedia) return {};
        std::mt19937 random(r.id);
        std::string bytes = r.media == CompileRecord::kGif ? "GIF89a" : "\xFF\xD8\xFF\xE0";
        const std::size_t size = r.media == CompileRecord::kGif ? 600 + r.id % 400 : media_.largeBytes;
        while (bytes.size() < size)
            bytes += static_cast<char>(random() & 0xFF);
        return bytes;
    }

    // The record's line of "Tree.txt": level, id, kinds, two contents, caption, hot spot,
    // paragraph number, HTML level, language, version, name.
    std::string Line(const CompileRecord& r) const {
        std::string line = std::to_string(r.level) + "|" + std::to_string(r.id) + "|mc|text|book|html|";
        line += r.master ? "MasterHTML" : ArticleFile(r);
        switch (r.media) {
        case CompileRecord::kNoMedia:
            line += "|na|html|";
            break;
        case CompileRecord::kGif:
            line += "|book|gif|" + r.mediaFile;
            break;
        case CompileRecord::kLarge:
            line += "|book|jpg|" + r.mediaFile;
            break;
        }
        return line + "|||0|" + std::to_string(r.level + 1) + "|english|1|" + r.name;
    }

    static std::string ArticleFile(const CompileRecord& r) { return "a" + Hex(r.id) + ".htm"; }

    // The fonts "fonts.txt" names, in `source` for PC readers and in its "MAC FONTS" for Mac
    // readers (the name up to its first "." and "suit").
    static void WriteFonts(const fs::path& source) {
        fs::create_directories(source / "MAC FONTS");
        for (const std::string name : kFonts) {
            Put(source / name, std::string(kFontBytes, 'p'));
            Put(source / "MAC FONTS" / (name.substr(0, name.find('.')) + ".suit"), std::string(kFontBytes, 'm'));
        }
    }

    // "%08X" of an id.
    static std::string Hex(std::uint32_t id) {
        char text[9];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(id));
        return text;
    }

private:
    // Whether record `id` of `count` has a large picture: every hundredth, or the records where the
    // running share of the asked count steps up.
    bool Large(std::uint32_t id, std::size_t count) const {
        if (media_.largeFiles == 0) return id % 100 == 0;
        return id * media_.largeFiles / count != (id - 1) * media_.largeFiles / count;
    }

    static void Put(const fs::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) std::abort();
    }

    void Write() const {
        fs::create_directories(folder_);
        std::string tree, list, master;
        std::size_t inMaster = 0, masters = 0;
        auto closeMaster = [&] {
            if (inMaster == 0) return;
            const std::string name = "master" + std::to_string(++masters) + ".htm";
            Put(folder_ / name, master);
            list += name + "\r\n";
            master.clear(), inMaster = 0;
        };
        for (const CompileRecord& r : records_) {
            tree += Line(r) + "\r\n";
            if (r.master) {
                master += "<!Article=" + std::to_string(r.id) + ">\r\n" + r.text;
                if (++inMaster == kPerMaster) closeMaster();
            } else {
                Put(folder_ / ArticleFile(r), r.text);
            }
            if (r.media != CompileRecord::kNoMedia) Put(folder_ / r.mediaFile, MediaBytes(r));
        }
        closeMaster();
        Put(folder_ / "Tree.txt", tree);
        Put(folder_ / "FileList.txt", list);
        WriteMetaData();
    }

    void WriteMetaData() const {
        const std::string title = records_.front().name;
        Put(folder_ / "lib.txt", std::string(kTemplate) + " |" + kIsbn + " |" + title + " |1 |\r\n");
        Put(folder_ / "line1.txt", Line(records_.front()) + "\r\n");
        std::string endLines;
        for (std::size_t i = records_.size() >= 2 ? records_.size() - 2 : 0; i < records_.size(); ++i)
            endLines += Line(records_[i]) + "\r\n";
        Put(folder_ / "EndLines.txt", endLines);
        Put(folder_ / "attributes.txt", "Book Version #|Field|1\r\n"
                                        "Text Date|Field|2026-12-01\r\n"
                                        "Open Level|Field|2\r\n"
                                        "Search Language|Field|english\r\n"
                                        "Author|File|Author.txt\r\n"
                                        "Copyright|File|Copyright.txt\r\n"
                                        "Publisher|File|Publisher.txt\r\n");
        Put(folder_ / "Author.txt", "The Benchmark Author");
        Put(folder_ / "Copyright.txt", "Copyright 2026 the benchmark publisher");
        Put(folder_ / "Publisher.txt", "The Benchmark Publisher");
        Put(folder_ / "Overview.txt", "A made-up book of " + std::to_string(records_.size()) + " articles.");
        std::string fonts;
        for (const char* name : kFonts)
            fonts += std::string(name) + "\r\n";
        Put(folder_ / "fonts.txt", fonts);
    }

    fs::path folder_;
    CompileMedia media_;
    std::vector<CompileRecord> records_;
};

} // namespace bench
