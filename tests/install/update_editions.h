#pragma once
// A publishing tool's road from an installed book to its update packet, without a test framework
// (the update tests, the benchmark and the sample host share it):
//   CompileEdition compiles the new edition in update mode for packet n from the old edition's
//   native input and a list of changes: one update line per Change, in sequence order (UPDTSEQ
//   1, 2, ...), each record's VERSION n, the attributes set over the input's "attributes.txt",
//   the fonts into the edition's "Fonts".
//   BuildPacket runs the builder over it: the walk by UPDTSEQ, each record's left brother the id
//   its update line names, the attribute, font and library-entry parts against the old edition
//   as published, the numbering, the edition's "-U<n>" media folders, and CompressBook; it gives
//   the path of ISBN-U<n>.lqu in `folders.work` / "packets".
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lxu/types.h"

class LxdBookCompiler;
class LxdBookDO;
class LxdLibrary;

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

struct EditionFolders {
    fs::path oldInput;   // the old edition's native input
    fs::path oldEdition; // the old edition as published: its "attributes" and "libentry"
    fs::path installed;  // the installed book's folder
    fs::path dataRoot;   // the library's data root
    fs::path work;       // the new edition's input ("edition-in") and folder ("edition") go here
    fs::path Edition() const { return work / "edition"; }
    fs::path Packet() const { return Edition() / "Update"; }
};

// Compiles into folders.Edition() with `compiler` (constructed, its callbacks set by the
// caller); false when a stage fails.
bool CompileEdition(LxdBookCompiler& compiler, const EditionFolders& folders, const Edition& edition, short number);
// Builds and packs packet `number` from the compiled edition; the .lqu path, or empty with the
// failed step in `failedStep`.
fs::path BuildPacket(LxdLibrary& library, LxdBookCompiler& compiler, LxdBookDO& oldRecord,
                     const EditionFolders& folders, short number, long maxDeleteSequence, std::string& failedStep);

} // namespace updtest
