// The library's remembered answers to "does this file exist". Answers about the hard disk are
// kept per exact path (letter case included) until a caller corrects them; a file made after it
// was found missing stays missing until then. The DVD is asked every time, since its disk can
// change.
#include "LxdLibrary.h"

#include <algorithm>

WORD LxdLibrary::WhichBucket(std::wstring& path) {
    WORD sum = 0;
    for (wchar_t c : path)
        sum = static_cast<WORD>(sum + static_cast<WORD>(c));
    return static_cast<WORD>(sum % m_locations.size());
}

std::unique_ptr<FileLocationObj> LxdLibrary::CreateFileLocObj(std::wstring& path, eFileType type) {
    auto entry = std::make_unique<FileLocationObj>();
    entry->path = path;
    entry->exists = SeekFile(path, type);
    return entry;
}

bool LxdLibrary::DoesFileExist(std::wstring& path, eFileType type, eDriveType drive) {
    if (drive == LXD_DRIVE_DVD) return SeekFile(path, type);
    auto& bucket = m_locations[WhichBucket(path)];
    for (const auto& entry : bucket)
        if (entry->path == path) return entry->exists;
    bucket.push_back(CreateFileLocObj(path, type));
    return bucket.back()->exists;
}

bool LxdLibrary::UpdateLocationsArray(std::wstring& path, bool exists) {
    auto& bucket = m_locations[WhichBucket(path)];
    const auto entry =
        std::find_if(bucket.begin(), bucket.end(), [&](const auto& known) { return known->path == path; });
    if (entry == bucket.end()) return true;
    if (exists)
        (*entry)->exists = true;
    else
        bucket.erase(entry);
    return true;
}

bool LxdLibrary::UpdateLocationsArray(eFileType type, std::wstring& name, bool exists) {
    std::wstring path;
    GetPath(path, type, name, LXD_DRIVE_HARD_DISK, false);
    if (path.empty()) return false; // a name that cannot be a path
    return UpdateLocationsArray(path, exists);
}

bool LxdLibrary::ClearPathFromLocationsArray(std::wstring& text) {
    for (auto& bucket : m_locations)
        std::erase_if(bucket, [&](const auto& entry) { return entry->path.find(text) != std::wstring::npos; });
    return true;
}

void LxdLibrary::FlushLocationArray() {
    for (auto& bucket : m_locations)
        bucket.clear();
}
