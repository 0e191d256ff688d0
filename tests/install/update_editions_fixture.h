#pragma once
// Two editions of one book for the update tests, the benchmark and the sample host.
//
//   The old edition: the compiled book of CompiledBookTest (ids 1-9, 12; 6 and 12 embedded) with
//   its attributes, kept as published in Out(), packed and installed through the adder into the
//   started library_ (Installed()).
//   The new edition: CompileNewEdition(edition, n) compiles, in update mode for packet n, one
//   update line per Change (in sequence order: UPDTSEQ 1, 2, ...), with the attributes set by
//   Edition::attributes and the fonts of Edition::fonts, into NewEdition().
//   BuildPacket(n) then runs the builder as a publishing tool would: the walk by UPDTSEQ, each
//   record's left brother the id its update line names, the attribute, font and library-entry
//   parts against the published old edition, the numbering and CompressBook; it gives the path
//   of ISBN-U<n>.lqu (empty on failure, failedStep_ naming the step).
//   The packet folder (PacketFolder()) is kept for a look at the numbered entries.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LxdLibrary.h"
#include "tests/compiler/compiled_book_fixture.h"

namespace updtest {

namespace fs = std::filesystem;

// One changed record of the new edition.
struct Change {
    enum Action { kAdd, kDelete, kUpdate };
    Action action = kUpdate;
    DWORD id = 0;
    DWORD parent = 0;      // the parent's id (an add's place); 0 for an embedded object
    DWORD after = 0;       // the left brother's id; 0: first among the parent's children
    bool embedded = false; // an embedded picture instead of an article
    std::string text;      // the article's HTML (an add or an update)
    std::string name;      // the record's name; "Article <id>" when empty
};

struct Edition {
    std::vector<Change> changes;
    // Attributes of the new edition: set over the old edition's "attributes.txt" (name, value).
    std::vector<std::pair<std::string, std::string>> attributes;
    // Font files of the new edition's "Fonts" (none: the edition has no fonts folder).
    std::vector<std::string> fonts;
};

class UpdateEditionsTest : public lxdtest::CompiledBookTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Compiles the new edition for packet `number`; false when a stage fails.
    bool CompileNewEdition(const Edition& edition, short number = 1);
    // Builds and packs packet `number` from the compiled new edition; the .lqu path, or empty.
    fs::path BuildPacket(short number = 1, long maxDeleteSequence = 100);

    fs::path Installed() const { return BooksFolder() / "TEST-0001"; }
    fs::path NewEdition() const { return Root() / "edition"; }
    fs::path PacketFolder() const { return NewEdition() / "Update"; }
    // The installed book of the started library.
    LxdBook* InstalledBook();

    // library_ (BookTest's) is the started library holding the installed book.
    std::unique_ptr<LxdBookCompiler> edition_; // the new edition's compiler, alive for BuildPacket
    std::string failedStep_;                   // the step at which BuildPacket failed
};

} // namespace updtest
