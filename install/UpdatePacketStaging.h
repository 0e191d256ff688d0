#pragma once
// The entries an update packet may bring into a book folder, and the staging of a packet archive:
// extracted into a folder of its own in the book's "Update" folder, checked, and only then moved
// into the book folder.
#include <string>
#include <vector>

namespace lxd::update {

// Whether `number` is the text of a packet number: 1 to 65535 in decimal, without leading zeros.
bool IsPacketNumber(const std::wstring& number);

// Whether `name` (one component) is an entry of packet `number`: "tree", "viewdata",
// "attributes", "libentry" + number as tables (the name alone or with ".dbf", ".cdx", ".fpt"),
// the folder "Fonts" + number, the folder `templateName` + number (templateName one safe
// component of at most 20 characters, never making a media folder's name), a media folder
// "data" + four hexadecimal digits + "-U" + number. Letter case aside, as the library finds
// names. The unnumbered "libentry" is not an entry: it stays in staging.
bool IsPacketEntry(const std::wstring& name, bool isFolder, const std::wstring& number,
                   const std::wstring& templateName);

// Extracts the archive into a new staging folder under `updateFolder` (the book folder's "Update",
// made when missing); `staging` names it. What an earlier staging left is discarded first
// (DiscardStaging). False, with nothing left behind, when the archive cannot be read or holds an
// entry whose path is not one safe relative path, or a link. Reports UpdateStep::Staging 1 once
// the archive is extracted.
bool ExtractToStaging(const std::wstring& archive, const std::wstring& updateFolder, std::wstring& staging);
// The packet number all numbered entries in staging share; false when there is none, or entries
// of two numbers, or a file that is neither an entry nor the unnumbered "libentry". A folder
// whose name is not a packet's own may be the template folder: MoveStagedEntries decides.
bool StagedPacketNumber(const std::wstring& staging, std::wstring& number);
// Moves the packet's entries from staging into the book folder (replacing what is there under the
// same name, letter case aside), synced, and deletes the staging folder; `moved` names what
// entered the book folder. False, with nothing moved, when staging holds anything but the
// packet's entries and the unnumbered "libentry". Reports UpdateStep::Staging 1 + k after the
// k-th entry is in place. A move cut short is taken back by the next DiscardStaging.
bool MoveStagedEntries(const std::wstring& staging, const std::wstring& bookPath, const std::wstring& number,
                       const std::wstring& templateName, std::vector<std::wstring>& moved);
// Removes what a staging left in the book's "Update" folder: the staging folder, and, after a
// move that did not end, the entries it had moved into the book folder. True when nothing is left.
bool DiscardStaging(const std::wstring& bookPath);
// Removes packet `number`'s entries from the book folder, its media folders too unless
// `withMediaFolders` is false; true when none of them is left.
bool RemovePacketEntries(const std::wstring& bookPath, const std::wstring& number, const std::wstring& templateName,
                         bool withMediaFolders = true);

} // namespace lxd::update
