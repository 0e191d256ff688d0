#pragma once
// The book of the search tests with a "MEDIA" query table made through the table layer (one row
// per media type: IDLIST, LOCATION, ID, COUNT, tag ID), media search packets, and readers of what
// a media update leaves in the tables and of the results a supplier hands out.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdDS.h"
#include "LxdQryPacket.h"
#include "LxdQueryDS.h"
#include "search_fixture.h"

namespace searchtest {

// One row of "MEDIA": the type number and, when given, its stored keys and COUNT (by default the
// number of keys).
struct MediaRow {
    DWORD type;
    std::vector<DWORD> keys = {};
    std::optional<DWORD> count = std::nullopt;
};

// What a row of "MEDIA" holds.
struct StoredMediaRow {
    BYTE location = 0;
    std::string idList;
    DWORD count = 0;
};

// The "MEDIA" table at `path` (no extension), replacing any there.
void WriteMediaTable(const fs::path& path, const std::vector<MediaRow>& rows);
// Every row of the "MEDIA" table at `path`, by type.
std::map<DWORD, StoredMediaRow> ReadMediaTable(const fs::path& path);
// Gives the tree at `path` the sort names of its records and the compiler's media tags: "MEDIA"
// (type and sort name of the records whose DUPLICAT is "0") and "UMDBID" (the media-database id).
void AddMediaTags(const fs::path& path);
// The DUPLICAT byte of every record of the tree at `path`, by id.
std::map<DWORD, BYTE> ReadDuplicateMarks(const fs::path& path);

// A packet that searches by media for the types, in order, with the sorting order.
LxdQryPacket MediaPacket(const std::vector<int>& types, eSortingOrder order = LXD_SORTING_BY_NAME);
// The ids of the results walked from GetStart on with GetNext.
std::vector<DWORD> WalkForward(LxdDS& supplier);
// The ids of the results walked from GetEnd back with GetPrevious.
std::vector<DWORD> WalkBackward(LxdDS& supplier);

class MediaBookTest : public SearchBookTest {
protected:
    void TearDown() override;

    fs::path MediaTablePath() const { return BookDir() / "MEDIA"; }
    // The book's query result supplier (kind 3).
    std::unique_ptr<LxdQueryDS> QuerySupplier();
    // A search control known to the library, so that handlers register with it.
    LxdQryControlVerity& LibraryControl();
};

} // namespace searchtest
