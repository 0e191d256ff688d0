#pragma once
// The update benchmark's two editions of one book, made once per run by the program itself.
//
// The old edition: the compile benchmark's made-up native book (compile_corpus.h) of 10,000
// articles (the root, 400 chapters of 24 sections, the last of 23; a small GIF on every tenth
// record, a picture of 250,000 bytes on every hundredth), at update version 1, compiled by the
// book compiler's stages as a publishing tool runs them, given its template folder and packed
// into ISBN + ".lqb" by the package packer.
//
// The new edition changes 1,000 records, in this order of sequence:
// - 200 deletes: five chapters, 20 of whose sections (the first four of each) are deleted on
//   their own first, so that the chapters take 100 descendants with them; and the last section
//   of 175 other chapters. 300 records leave the outline.
// - 200 adds (ids 10,001-10,200): 50 at the first level, each after a chapter of its own (every
//   eighth from the fifth), and 150 sections, each after the 18th section of a chapter of its
//   own. Each text holds the word "quillwort".
// - 600 updates: the 6th and the 12th section of the chapters that stay (the 6th of only the
//   first 205); each keeps its place, gets " (revised)" behind its name and a paragraph with the
//   word "marshglow" behind its text.
// Every record of the new edition carries VERSION 2: its viewable data travels in packet 2, the
// one that follows the installed version. The publishing tool's road of the update tests
// (tests/install/update_editions.h) compiles them in update mode and builds the packet; its base
// input is the old input's metadata files (the outline and the article files of the old edition
// take no part in an update).
//
// Expected() is the outline the new edition gives the book, computed from the old records and the
// changes alone: the benchmark checks both updated books against it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LxdBookCompiler.h"
#include "LxdLqbCompress.h"
#include "LxdTemplateCompiler.h"
#include "bench/bench_library.h"
#include "bench/bench_tables.h"
#include "bench/compile_corpus.h"
#include "bench/install_corpus.h"
#include "tests/install/update_editions.h"
#include "lxu/files.h"
#include "lxu/process.h"

namespace bench {

namespace fs = std::filesystem;

// Where a record stands in a book and what it is called.
struct OutlineRecord {
    std::uint32_t parent = 0, childNumber = 0, children = 0;
    std::string name;
    std::uint16_t version = 0;
    bool operator==(const OutlineRecord&) const = default;
};
using Outline = std::map<std::uint32_t, OutlineRecord>;

class UpdateEditions {
public:
    static constexpr std::size_t kArticles = 10000;
    static constexpr short kPacket = 2;
    static constexpr std::uint16_t kNewVersion = 2;
    static constexpr long kMaxDeleteSequence = 200;
    static constexpr std::uint32_t kFirstAdded = 10001;
    static constexpr const char* kAddedWord = "quillwort";
    static constexpr const char* kUpdatedWord = "marshglow";

    // Makes both inputs under `scratch`, compiles and packs the old edition in the publishing
    // tool's library `tool`; aborts when a stage fails.
    UpdateEditions(const fs::path& scratch, const Library& tool)
        : scratch_(scratch), tool_(tool), old_(kArticles, scratch / "old-input"), oldFolder_(scratch / "old-book"),
          package_(scratch / "packages" / (std::string(CompileBook::kIsbn) + ".lqb")) {
        std::ofstream(old_.Folder() / "attributes.txt", std::ios::binary | std::ios::app) << "Update Version #|Field|1\r\n";
        fs::create_directories(tool_.data() / "QryConfig" / "Verity" / "english");
        InstallPackage::BuildQueryList(scratch / "query_source", tool_.data() / "Template" / CompileBook::kTemplate / "English");
        FreshFolder(oldFolder_);
        InstallPackage::Compile(old_, oldFolder_, tool_);
        InstallPackage::AddTemplate(oldFolder_, scratch / "query_source");
        Pack();
        MakeChanges();
        WriteMetadataInput();
    }

    const CompileBook& Old() const { return old_; }
    const fs::path& Package() const { return package_; }
    const std::vector<updtest::Change>& Changes() const { return edition_.changes; }
    static std::wstring Isbn() { return InstallPackage::Isbn(); }
    static std::wstring PacketText() { return std::to_wstring(kPacket); }
    const fs::path& OldFolder() const { return oldFolder_; }

    // The folders of the publishing tool's road: the old input's metadata, the old edition as
    // published, the installed book `installed` of the library over `dataRoot`, and `work`.
    updtest::EditionFolders Folders(const fs::path& installed, const fs::path& dataRoot, const fs::path& work) const {
        return {MetadataInput(), oldFolder_, installed, dataRoot, work};
    }
    const updtest::Edition& Edition() const { return edition_; }

    // The outline after the update: the old records less the deleted subtrees, with the added
    // records after their left brothers and every child number counted anew.
    Outline Expected() const {
        std::map<std::uint32_t, std::vector<std::uint32_t>> children;
        Outline outline;
        for (const CompileRecord& r : old_.Records()) {
            // The build writes the root as the first record of its level.
            outline[r.id] = {r.parent, r.parent == 0 ? 1 : r.childNumber, 0, r.name, 1};
            if (r.parent != 0) children[r.parent].push_back(r.id); // records come in child order
        }
        const auto erase = [&](std::uint32_t id, const auto& self) -> void {
            const std::vector<std::uint32_t> below = children[id]; // each child leaves this list
            for (std::uint32_t child : below) self(child, self);
            children.erase(id);
            auto& brothers = children[outline[id].parent];
            brothers.erase(std::find(brothers.begin(), brothers.end(), id));
            outline.erase(id);
        };
        for (const updtest::Change& c : Changes())
            if (c.action == updtest::Change::kDelete && outline.count(c.id)) erase(c.id, erase);
        for (const updtest::Change& c : Changes()) {
            if (c.action == updtest::Change::kAdd) {
                auto& brothers = children[c.parent];
                const auto at = c.after == 0 ? brothers.begin()
                                             : std::find(brothers.begin(), brothers.end(), c.after) + 1;
                brothers.insert(at, c.id);
                outline[c.id] = {c.parent, 0, 0, c.name, kNewVersion};
            } else if (c.action == updtest::Change::kUpdate) {
                outline[c.id].name = c.name, outline[c.id].version = kNewVersion;
            }
        }
        for (const auto& [parent, ids] : children) {
            if (outline.count(parent)) outline[parent].children = static_cast<std::uint32_t>(ids.size());
            for (std::size_t n = 0; n < ids.size(); ++n)
                outline[ids[n]].childNumber = static_cast<std::uint32_t>(n + 1);
        }
        return outline;
    }

    // The ids of the changes of one action.
    std::set<std::uint32_t> Ids(updtest::Change::Action action) const {
        std::set<std::uint32_t> ids;
        for (const updtest::Change& c : Changes())
            if (c.action == action) ids.insert(c.id);
        return ids;
    }

private:
    void Pack() const {
        fs::create_directories(package_.parent_path());
        std::wstring source = oldFolder_.wstring(), target = package_.parent_path().wstring();
        if (!LxdLqbCompress().CompressIntoLqb(source, target, nullptr) || fs::path(target) != package_) std::abort();
    }

    const CompileRecord& Record(std::uint32_t id) const { return old_.Records()[id - 1]; }
    static std::uint32_t Chapter(std::size_t k) { return static_cast<std::uint32_t>(2 + CompileBook::kChapterEvery * k); }

    void MakeChanges() {
        using updtest::Change;
        std::vector<Change>& changes = edition_.changes;
        const std::size_t chapters = (kArticles - 2) / CompileBook::kChapterEvery + 1; // 400
        const std::set<std::size_t> deleted{50, 130, 210, 290, 370};
        const auto erase = [&](std::uint32_t id, std::uint32_t after) {
            changes.push_back({Change::kDelete, id, Record(id).parent, after, false, "<p>Deleted.</p>\r\n", Record(id).name});
        };
        // The deletes: the first four sections of each deleted chapter, the chapter, then the last
        // section of 175 chapters that stay (the odd ones).
        for (std::size_t k : deleted) {
            for (std::uint32_t s = 1; s <= 4; ++s) erase(Chapter(k) + s, s == 1 ? 0 : Chapter(k) + s - 1);
            erase(Chapter(k), Chapter(k) - CompileBook::kChapterEvery);
        }
        for (std::size_t k = 1, n = 0; n < 175; k += 2)
            if (!deleted.count(k)) erase(Chapter(k) + 24, Chapter(k) + 23), ++n;
        // The adds: 50 at the first level, 150 sections; each takes the text of an old article.
        std::uint32_t next = kFirstAdded;
        const auto add = [&](std::uint32_t parent, std::uint32_t after) {
            const CompileRecord& source = Record(next - kFirstAdded + 3);
            changes.push_back({Change::kAdd, next, parent, after, false,
                               source.text + "<p>A " + kAddedWord + " grows here.</p>\r\n", "Added " + source.name});
            ++next;
        };
        for (std::size_t j = 0; j < 50; ++j) add(1, Chapter(4 + 8 * j));
        for (std::size_t k = 0, n = 0; n < 150; ++k)
            if (!deleted.count(k)) add(Chapter(k), Chapter(k) + 18), ++n;
        // The updates: the 12th section of every chapter that stays, the 6th of the first 205.
        for (std::size_t k = 0, sixth = 0; k < chapters; ++k) {
            if (deleted.count(k)) continue;
            for (std::uint32_t s : {6u, 12u}) {
                if (s == 6 && sixth++ >= 205) continue;
                const CompileRecord& r = Record(Chapter(k) + s);
                changes.push_back({Change::kUpdate, r.id, r.parent, r.id - 1, false,
                                   r.text + "<p>A " + kUpdatedWord + " revision.</p>\r\n", r.name + " (revised)"});
            }
        }
        if (changes.size() != 1000) std::abort();
    }

    // The old input's metadata files, the base of the new edition's input.
    fs::path MetadataInput() const { return scratch_ / "old-metadata"; }
    void WriteMetadataInput() const {
        FreshFolder(MetadataInput());
        for (const char* name : {"lib.txt", "line1.txt", "EndLines.txt", "attributes.txt", "Author.txt", "Copyright.txt",
                                 "Publisher.txt", "Overview.txt", "fonts.txt"})
            fs::copy_file(old_.Folder() / name, MetadataInput() / name);
        InstallPackage::Put(MetadataInput() / "FileList.txt", "");
    }

    fs::path scratch_;
    Library tool_;
    CompileBook old_;
    fs::path oldFolder_;
    fs::path package_;
    updtest::Edition edition_;
};

} // namespace bench
