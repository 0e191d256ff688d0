// A packet archive is extracted into "Update/staging" and checked there; only its own entries
// are then renamed into the book folder. While they are being moved, "Update/staging.moving"
// names the packet, so that a move cut short by a killed process is taken back by the next run
// instead of leaving a part of a packet in the book folder.
#include "UpdatePacketStaging.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "BookFolderSafety.h"
#include "LxdCompress.h"
#include "LxdLayoutConstants.h"
#include "UpdateDurableFiles.h"
#include "UpdateStepHook.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "lxu/utf8_text.h"

namespace lxd::update {

namespace fs = std::filesystem;

namespace {

constexpr wchar_t kStagingName[] = L"staging";
constexpr wchar_t kMovingMarkerName[] = L"staging.moving";
constexpr std::size_t kTemplateNameWidth = 20;
constexpr unsigned kHighestPacket = 65535;

bool StartsWith(const std::wstring& text, const std::wstring& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The folded name without a table file extension.
std::wstring TableBase(const std::wstring& folded) {
    std::wstring base;
    return IsTableFileName(folded, base) ? base : folded;
}

// The packet number after `prefix` in a folded name; empty when the rest is not one.
std::wstring NumberAfter(const std::wstring& folded, const std::wstring& prefix) {
    if (!StartsWith(folded, prefix)) return {};
    std::wstring rest = folded.substr(prefix.size());
    return IsPacketNumber(rest) ? rest : std::wstring();
}

bool IsHexDigits(const std::wstring& text) {
    for (wchar_t c : text)
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'))) return false;
    return true;
}

// A book's own media folder: "data" + four hexadecimal digits (folded).
bool IsBookMediaFolder(const std::wstring& folded) {
    const std::wstring data = FoldName(GetConstStrVideosDir());
    return folded.size() == data.size() + 4 && StartsWith(folded, data) && IsHexDigits(folded.substr(data.size()));
}

// The packet number of a media folder "data" + four hexadecimal digits + "-U" + number (folded).
std::wstring MediaFolderNumber(const std::wstring& folded) {
    const std::wstring data = FoldName(GetConstStrVideosDir());
    const std::size_t digits = data.size() + 4;
    if (folded.size() <= digits || !IsBookMediaFolder(folded.substr(0, digits))) return {};
    return NumberAfter(folded.substr(digits), L"-u");
}

// The packet number that a name carries as one of the packet's own entries (a table, the fonts
// folder, a media folder); empty when it is none of them.
std::wstring OwnEntryNumber(const std::wstring& name, bool isFolder) {
    const std::wstring folded = FoldName(name);
    if (isFolder) {
        const std::wstring fonts = NumberAfter(folded, FoldName(GetConstStrFontsTempDirName()));
        return fonts.empty() ? MediaFolderNumber(folded) : fonts;
    }
    const std::wstring base = TableBase(folded);
    for (const std::wstring& table : {GetConstStrTreeFileName(), GetConstStrViewDataFileName(),
                                      GetConstStrAttribsFileName(), GetConstStrLibEntryFileName()}) {
        const std::wstring number = NumberAfter(base, FoldName(table));
        if (!number.empty()) return number;
    }
    return {};
}

// The unnumbered "libentry" of a packet, which names the book it belongs to.
bool IsPacketLibEntry(const std::wstring& name, bool isFolder) {
    return !isFolder && TableBase(FoldName(name)) == FoldName(GetConstStrLibEntryFileName());
}

// The template folder of packet `number`, folded; empty when the template name cannot make one.
std::wstring TemplateFolder(const std::wstring& templateName, const std::wstring& number) {
    if (!IsSafeBookFolderName(templateName, kTemplateNameWidth)) return {};
    const std::wstring folded = FoldName(templateName + number);
    return IsBookMediaFolder(folded) ? std::wstring() : folded;
}

std::wstring NameOf(const fs::path& entry) { return lxu::FromOsPath(entry.filename()); }

// Every entry below the folder is a plain file or folder.
bool OnlyFilesAndFolders(const fs::path& top) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error || !(fs::is_regular_file(status) || fs::is_directory(status))) return false;
    }
    return !error;
}

fs::path UpdateFolderOf(const std::wstring& bookPath) { return OsPath(JoinPath(bookPath, GetConstStrUpdateDir())); }

// The packet a move was taking into the book folder, as the marker names it.
bool ReadMovingMarker(const fs::path& marker, std::wstring& number, std::wstring& templateName) {
    std::ifstream file(marker, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t first = bytes.find('\n');
    if (first == std::string::npos || bytes.empty() || bytes.back() != '\n') return false;
    number = lxu::Utf8ToWide(bytes.substr(0, first));
    templateName = lxu::Utf8ToWide(bytes.substr(first + 1, bytes.size() - first - 2));
    return IsPacketNumber(number) && (templateName.empty() || IsSafeBookFolderName(templateName, kTemplateNameWidth));
}

bool Discard(const fs::path& book, const fs::path& update) {
    const fs::path marker = update / lxu::ToOsPath(kMovingMarkerName);
    std::error_code error;
    bool ok = true;
    if (fs::exists(fs::symlink_status(marker, error))) {
        std::wstring number, templateName;
        ok = ReadMovingMarker(marker, number, templateName) &&
             RemovePacketEntries(lxu::FromOsPath(book), number, templateName, true);
    }
    ok = RemoveDurably(update / lxu::ToOsPath(kStagingName)) && ok;
    // The marker goes last: until then a repeated discard still knows what to take back.
    return RemoveDurably(marker) && ok;
}

} // namespace

bool IsPacketNumber(const std::wstring& number) {
    if (number.empty() || number.size() > 5 || number[0] == L'0') return false;
    unsigned value = 0;
    for (wchar_t c : number) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + unsigned(c - L'0');
    }
    return value <= kHighestPacket;
}

bool IsPacketEntry(const std::wstring& name, bool isFolder, const std::wstring& number,
                   const std::wstring& templateName) {
    if (!IsPacketNumber(number)) return false;
    if (OwnEntryNumber(name, isFolder) == number) return true;
    if (!isFolder) return false;
    const std::wstring folder = TemplateFolder(templateName, number);
    return !folder.empty() && FoldName(name) == folder;
}

bool ExtractToStaging(const std::wstring& archive, const std::wstring& updateFolder, std::wstring& staging) {
    staging.clear();
    if (archive.empty() || updateFolder.empty()) return false;
    fs::path update = OsPath(updateFolder).lexically_normal();
    if (update.filename().empty()) update = update.parent_path();
    const fs::path book = update.parent_path();
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(update, error))) {
        if (!fs::create_directory(update, error) || !SyncEntry(book)) return false;
    }
    if (!Discard(book, update)) return false;
    const fs::path stage = update / lxu::ToOsPath(kStagingName);
    if (!fs::create_directory(stage, error)) return false;
    LxdCompress compressor;
    if (!compressor.DecompressAll(archive, lxu::FromOsPath(stage)) || !OnlyFilesAndFolders(stage)) {
        RemoveDurably(stage);
        return false;
    }
    ReachedUpdateStep(UpdateStep::Staging, 1);
    staging = lxu::FromOsPath(stage);
    return true;
}

bool StagedPacketNumber(const std::wstring& staging, std::wstring& number) {
    number.clear();
    std::vector<fs::path> entries;
    if (!ListFolder(OsPath(staging), entries)) return false;
    std::wstring found;
    for (const fs::path& entry : entries) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(entry, error);
        const bool isFolder = fs::is_directory(status);
        if (!isFolder && !fs::is_regular_file(status)) return false;
        const std::wstring name = NameOf(entry);
        if (IsPacketLibEntry(name, isFolder)) continue;
        const std::wstring own = OwnEntryNumber(name, isFolder);
        if (own.empty()) {
            if (isFolder) continue; // perhaps the template folder
            return false;
        }
        if (!found.empty() && own != found) return false;
        found = own;
    }
    if (found.empty()) return false;
    number = found;
    return true;
}

bool MoveStagedEntries(const std::wstring& staging, const std::wstring& bookPath, const std::wstring& number,
                       const std::wstring& templateName, std::vector<std::wstring>& moved) {
    moved.clear();
    if (!IsPacketNumber(number) || staging.empty() || bookPath.empty()) return false;
    const fs::path stage = OsPath(staging);
    const fs::path book = OsPath(bookPath);
    std::vector<fs::path> entries, present;
    if (!ListFolder(stage, entries) || !ListFolder(book, present)) return false;
    std::vector<fs::path> toMove;
    for (const fs::path& entry : entries) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(entry, error);
        const bool isFolder = fs::is_directory(status);
        if (!isFolder && !fs::is_regular_file(status)) return false;
        if (IsPacketLibEntry(NameOf(entry), isFolder)) continue;
        if (!IsPacketEntry(NameOf(entry), isFolder, number, templateName)) return false;
        toMove.push_back(entry);
    }
    if (!SyncTree(stage)) return false;
    CloseAllTablesFromPath(bookPath);

    const fs::path marker = stage.parent_path() / lxu::ToOsPath(kMovingMarkerName);
    const std::string markerText = lxu::WideToUtf8(number) + "\n" +
                                   lxu::WideToUtf8(TemplateFolder(templateName, number).empty() ? L"" : templateName) +
                                   "\n";
    if (!WriteFileDurably(marker, markerText)) return false;
    for (const fs::path& entry : toMove) {
        const std::wstring folded = FoldName(NameOf(entry));
        bool ok = true;
        for (const fs::path& old : present)
            if (FoldName(NameOf(old)) == folded) ok = RemoveDurably(old) && ok;
        const fs::path target = book / entry.filename();
        if (!ok || ::rename(entry.c_str(), target.c_str()) != 0) {
            Discard(book, UpdateFolderOf(bookPath));
            moved.clear();
            return false;
        }
        moved.push_back(NameOf(entry));
        ReachedUpdateStep(UpdateStep::Staging, std::int32_t(1 + moved.size()));
    }
    if (!SyncEntry(book)) return false;
    return RemoveDurably(stage) && RemoveDurably(marker);
}

bool DiscardStaging(const std::wstring& bookPath) {
    if (bookPath.empty()) return false;
    return Discard(OsPath(bookPath), UpdateFolderOf(bookPath));
}

bool RemovePacketEntries(const std::wstring& bookPath, const std::wstring& number, const std::wstring& templateName,
                         bool withMediaFolders) {
    if (!IsPacketNumber(number) || bookPath.empty()) return false;
    const fs::path book = OsPath(bookPath);
    CloseAllTablesFromPath(bookPath);
    // A link under an entry's name goes too (the link itself, never what it points at).
    const auto isEntry = [&](const fs::path& entry) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(entry, error);
        const std::wstring name = NameOf(entry);
        const bool isFolder = fs::is_directory(status);
        if (!withMediaFolders && isFolder && !MediaFolderNumber(FoldName(name)).empty()) return false;
        if (fs::is_symlink(status))
            return IsPacketEntry(name, false, number, templateName) || IsPacketEntry(name, true, number, templateName);
        return IsPacketEntry(name, isFolder, number, templateName);
    };
    std::vector<fs::path> entries;
    if (!ListFolder(book, entries)) return false;
    for (const fs::path& entry : entries)
        if (isEntry(entry)) RemoveDurably(entry);
    if (!ListFolder(book, entries)) return false;
    for (const fs::path& entry : entries)
        if (isEntry(entry)) return false;
    return true;
}

} // namespace lxd::update
