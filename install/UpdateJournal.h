#pragma once
// The journal of the packet being applied to a book, kept in the book's "Update" folder, so that
// a run that was killed is rolled back or finished by the next one. It is replaced whole: written
// to a temporary file, synced and renamed over the old one.
#include <cstdint>
#include <string>
#include <vector>

#include "UpdatePacketWork.h"
#include "lxu/types.h"

namespace lxd::update {

struct UpdateJournal {
    enum class State { Applying, Committed };
    State state = State::Applying;
    std::wstring packet;              // the packet number, decimal text
    std::int32_t previousStatus = 0;  // BOOKSTAT before the update began
    // Tables (paths relative to the book folder, without extension, "/" as separator) copied
    // into the save folder before the packet, and those that did not exist then.
    std::vector<std::wstring> savedTables;
    std::vector<std::wstring> absentTables;
    PacketWork work; // filled when committed

    bool operator==(const UpdateJournal&) const = default;
};

// The journal's and the save folder's places in a book folder ("Update/journal", "Update/save").
std::wstring JournalPath(const std::wstring& bookPath);
std::wstring SaveFolderPath(const std::wstring& bookPath);
// The marker kept from a run's first commit until the book was indexed ("Update/index-pending").
std::wstring IndexMarkerPath(const std::wstring& bookPath);

// Writes the journal durably (temporary file, fsync, rename, fsync of the folder).
bool WriteJournal(const std::wstring& bookPath, const UpdateJournal& journal);
// False when there is no journal or it cannot be read whole (a torn temporary file is ignored).
bool ReadJournal(const std::wstring& bookPath, UpdateJournal& journal);
// Deletes the journal durably; true when none is left.
bool DeleteJournal(const std::wstring& bookPath);

// The index marker, set and cleared durably.
bool SetIndexMarker(const std::wstring& bookPath);
bool HasIndexMarker(const std::wstring& bookPath);
bool ClearIndexMarker(const std::wstring& bookPath);

} // namespace lxd::update
