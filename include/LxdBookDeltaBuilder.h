#pragma once
// The publisher's writer of a book's numbered update packets. A packet n is a folder holding
// "tree" + n and "viewdata" + n (the changed records, their places given by ids), "attributes" + n
// (the attributes the update sets), "Fonts" + n (the new edition's fonts), "libentry" + n (the
// entry the update applies) and "libentry" (the entry that names the book). The builder offers
// the steps; the publishing tool walks its new edition (compiled in update mode) and calls them
// in its own order, and the book compiler packs each folder as ISBN + "-U" + n + ".lqu".
// Problems are reported as numbered messages through the compiler the builder is made with.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdExport.h"
#include "lxu/types.h"

class LxdBook;
class LxdBookDO;
class LxdCompiler;
class LxdDO;
class LxdLibrary;
class LxdListDS;
class LxdLQMediaUpdateDO;
class LxdMediaDO;
class LxdTagListDS;
class LxdTreeTable;

class LXD_API LxdBookDeltaBuilder {
public:
    // One packet, no delete sequence, no packet tables and no walk yet; `compiler` (not owned)
    // receives every message.
    explicit LxdBookDeltaBuilder(LxdCompiler* compiler);
    LxdBookDeltaBuilder(const LxdBookDeltaBuilder&) = delete;
    LxdBookDeltaBuilder& operator=(const LxdBookDeltaBuilder&) = delete;
    // Ends the walk, then closes every packet table.
    virtual ~LxdBookDeltaBuilder();

    // The number of packets: the range of packet indexes (0 to number - 1). Set before the first
    // CreateDeltaTreeTable; later changes do not resize the tables made by then.
    void SetNumberOfPackets(short number) { m_numberOfPackets = number; }
    short GetNumberOfPackets() const { return m_numberOfPackets; }
    // Added to the sequence of every record but a delete that AddDOtoUpdateTree writes, so that
    // the deletes of a packet come first.
    void SetMaxSeqNumberOfDeletes(long maximum) { m_maxDeleteSequence = static_cast<std::int32_t>(maximum); }
    long GetMaxSeqNumberOfDeletes() const { return m_maxDeleteSequence; }

    // ---- Packet tables and records ----
    // Creates the empty update-mode "tree" and "viewdata" tables in `folder` and keeps the tree
    // open as the table of packet `index`; false for an index out of range or a failed create.
    bool CreateDeltaTreeTable(LxdLibrary* library, std::wstring& folder, LxdBookDO* book, short index);
    // The open tree table of packet `index`; null when out of range or not created.
    LxdTreeTable* GetDeltaTable(short index);
    // Writes `record` into the tree of packet `index`, standing after `leftBrother` (first when
    // null); the record now belongs to `book` and, but for a delete, its sequence is raised by the
    // delete maximum (each call raises it again).
    bool AddDOtoUpdateTree(LxdDO* record, LxdBook* book, LxdDO* leftBrother, short index);
    // Closes every packet table and forgets them.
    void CloseDeltaTables();

    // ---- Walks ----
    // The first record of the book's tree in UPDTSEQ order (a new walk), the caller's; null when
    // there is none.
    LxdLQMediaUpdateDO* GetFirstDOFromTreeDS(LxdBook* book);
    // The next record of that walk, the caller's; null at its end or without a walk.
    LxdLQMediaUpdateDO* GetNextDOFromTreeDS();
    void CloseTreeDS();
    // A list over the book's tree in id order, the caller's; null without an opened book or tree.
    LxdListDS* CreateIDList(LxdBookDO* book);
    // The next embedded object after `current` in that list (from its start for null), as an
    // update record, the caller's; null when none is left or there is no list.
    LxdLQMediaUpdateDO* GetNextEmbedded(LxdMediaDO* current, LxdListDS* list);
    // True when both have ids and the first's is the greater.
    bool FirstHasHigherID(LxdMediaDO* first, LxdMediaDO* second);
    // `name` = the record's id, a blank and its name; left as it was without record or id.
    void GetDOName(LxdDO* record, std::wstring& name);

    // ---- Attribute, font and library-entry parts ----
    // Writes the packet's "attributes": every changeable attribute of the new folder that the old
    // one lacks or holds with another value (names matched whole), then "Update Packet Created".
    bool BuildAttributesDelta(LxdLibrary* library, LxdBookDO* oldBook, LxdBookDO* newBook, std::wstring& oldFolder,
                              std::wstring& newFolder, std::wstring& packetFolder);
    // Copies the new folder's "Fonts" into the packet's "Fonts".
    bool BuildFontsDelta(LxdLibrary* library, std::wstring& newFolder, std::wstring& packetFolder);
    // Whether the folder holds a "libentry" table.
    bool CheckLibraryEntryIsPresent(std::wstring& folder);
    // "libentry" + number from `secondFolder` and the plain "libentry" from `firstFolder` into the
    // packet folder.
    bool BuildLibraryEntry(LxdLibrary* library, std::wstring& firstFolder, std::wstring& secondFolder,
                           std::wstring& packetFolder, short number);

    // ---- Numbering ----
    // Renames every file (or the folder) of the base name `path` to `path` + the number's text.
    bool AddUpdateNumberToFileNames(const std::wstring& path, short number);
    // Numbers the packet's "attributes", "Fonts" (when present), "tree" and "viewdata".
    bool AddUpdateNumberToAllFileNames(short number, std::wstring packetFolder);

private:
    void Send(int code);

    LxdCompiler* m_compiler;
    // Present from the first CreateDeltaTreeTable to CloseDeltaTables, one entry per packet.
    std::optional<std::vector<std::unique_ptr<LxdTreeTable>>> m_deltaTables;
    short m_numberOfPackets = 1;
    std::unique_ptr<LxdTagListDS> m_treeWalk;
    std::int32_t m_maxDeleteSequence = 0;
};
