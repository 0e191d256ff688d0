#pragma once
// The entries an update packet may bring into a book folder, and the staging of a packet archive:
// extracted into a folder of its own in the book's "Update" folder, checked, and only then moved
// into the book folder.
#include <string>
#include <vector>

namespace lxd::update {

// Whether `name` (one component) is an entry of packet `number`: "tree", "viewdata",
// "attributes", "libentry" + number as tables (any of their files), the folder "Fonts" + number,
// the folder `templateName` + number (templateName one safe component of at most 20 characters),
// a media folder "data" + four hexadecimal digits + "-U" + number. The unnumbered "libentry" is
// not an entry: it stays in staging.
bool IsPacketEntry(const std::wstring& name, bool isFolder, const std::wstring& number,
                   const std::wstring& templateName);

// Extracts the archive into a new staging folder under `updateFolder`; `staging` names it.
// False (nothing left behind) when the archive cannot be read or an entry's path is not safe.
bool ExtractToStaging(const std::wstring& archive, const std::wstring& updateFolder, std::wstring& staging);
// The packet number all numbered entries in staging share; false when there is none, or entries
// of two numbers, or an entry that is not one of the packet's.
bool StagedPacketNumber(const std::wstring& staging, std::wstring& number);
// Moves the packet's entries from staging into the book folder (replacing what is there under the
// same name) and deletes the staging folder; `moved` names what entered the book folder.
bool MoveStagedEntries(const std::wstring& staging, const std::wstring& bookPath, const std::wstring& number,
                       const std::wstring& templateName, std::vector<std::wstring>& moved);
// Removes packet `number`'s entries and media folders from the book folder; true when none is left.
bool RemovePacketEntries(const std::wstring& bookPath, const std::wstring& number,
                         const std::wstring& templateName);

} // namespace lxd::update
