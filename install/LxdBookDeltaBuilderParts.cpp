// The update-packet builder's attribute, font and library-entry parts.
#include "LxdBookDeltaBuilder.h"

#include "LxdBookAttribs.h"
#include "LxdBookDO.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "lxu/date.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fld = lxd::fld;

// Fills a packet folder with the changed attributes, the new book's fonts and two library entries.
// Attributes are compared row by row between the old and new book, whereas fonts are copied as a
// whole folder. The library entries come from two source folders and share one base name, so one
// is numbered before the other arrives. The parts share no state here, and each reports failure by
// returning false.
const std::wstring kLibEntry = L"libentry";
const std::wstring kPacketCreated = L"Update Packet Created";

// A table that cannot be made and one that cannot be opened both give null, so callers need a
// single test. The caller owns the result.
std::unique_ptr<LxdTable> OpenTable(eDBType engine, const std::wstring& path, bool shared) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(engine));
    if (!table || table->InitFile(path, false, false, false, shared) != 0) return nullptr;
    return table;
}

// Whether `old` holds the attribute `name` (the whole name: a padded seek, so that "Author" does
// not stop at "Author Sort") with exactly `value`.
bool HoldsSameValue(LxdTable& old, const std::wstring& name, const std::wstring& value) {
    // The seek key is a copy because padding changes it. A name the old table lacks gives false,
    // so a newly added attribute counts as changed.
    std::wstring key = name;
    old.PadField(fld::NAME, key);
    if (old.Find(key, lxd::tag::NAME, true) != 0) return false;
    std::wstring stored;
    return old.GetField(fld::VALUE, stored) == 0 && stored == value;
}

// The steps stop at the first failure, so a row whose name or value could not be set is never
// appended.
bool AppendAttribute(LxdTable& table, const std::wstring& name, const std::wstring& value) {
    return table.StartAppend() == 0 && table.Blank() == 0 && table.SetField(fld::NAME, name) == 0 &&
           table.SetField(fld::VALUE, value) == 0 && table.Append() == 0;
}

} // namespace

// Only the new table is walked, so the packet gets added and changed attributes but no row for one
// the new book dropped. If the old book has Title "A" and the new one "B", Title is written with
// "B", provided the update rules allow that name to change.
bool LxdBookDeltaBuilder::BuildAttributesDelta(LxdLibrary* library, LxdBookDO* oldBook, LxdBookDO* newBook,
                                               std::wstring& oldFolder, std::wstring& newFolder,
                                               std::wstring& packetFolder) {
    if (!library) return false;
    std::wstring oldPath, newPath, packetPath;
    // The returned path is tested together with the file, so an empty path and an absent file end
    // in the same message.
    library->GetPath(oldPath, LXD_FT_BOOK_ATTRIBUTES, oldFolder, LXD_DRIVE_HARD_DISK, false);
    if (oldPath.empty() || !FileExists(oldPath, false)) {
        Send(56);
        return false;
    }
    library->GetPath(newPath, LXD_FT_BOOK_ATTRIBUTES, newFolder, LXD_DRIVE_HARD_DISK, false);
    if (newPath.empty() || !FileExists(newPath, false)) {
        Send(57);
        return false;
    }
    if (!library->GetPath(packetPath, LXD_FT_BOOK_ATTRIBUTES, packetFolder, LXD_DRIVE_HARD_DISK, true)) return false;
    if (!oldBook || !newBook) return false;
    {
        // The block ends the creating object's life before the packet table is opened again below
        // for appending.
        LxdPreferencesTable created;
        created.Init(packetPath, newBook->GetDBType(), nullptr);
        if (!created.CreateTable()) return false;
    }

    std::unique_ptr<LxdTable> oldTable = OpenTable(oldBook->GetDBType(), oldPath, true);
    std::unique_ptr<LxdTable> newTable = OpenTable(newBook->GetDBType(), newPath, true);
    // The two source tables are opened shared because they are only read; the packet, which is
    // written, is not.
    std::unique_ptr<LxdTable> packet = OpenTable(newBook->GetDBType(), packetPath, false);
    if (!oldTable || !newTable || !packet) return false;

    LxdBookAttribs rules;
    // A nonzero result from either move ends the loop, as does the end of the file. An empty new
    // table therefore goes straight to the date row.
    for (short at = newTable->GotoFirstRec(nullptr); at == 0 && !newTable->IsEndOfFile();
         at = newTable->SkipRecs(nullptr, 1)) {
        std::wstring name, value;
        newTable->GetField(fld::NAME, name);
        newTable->GetField(fld::VALUE, value);
        if (HoldsSameValue(*oldTable, name, value) || !rules.ChangeableByUpdate(name)) continue;
        // An attribute the packet misses would be reported as built: the packet fails instead.
        if (!AppendAttribute(*packet, name, value)) return false;
    }
    // Every packet that gets this far receives a creation date row, even when no attribute
    // differed. Success also requires the flush to succeed.
    std::wstring today;
    LxuDate(true).GetDate(today, false);
    return AppendAttribute(*packet, kPacketCreated, today) && packet->FlushFile() == 0;
}

// Nothing is compared with the old book: the packet receives the new book's whole font folder. An
// absent source folder fails the call, although the numbering step accepts a packet without fonts.
bool LxdBookDeltaBuilder::BuildFontsDelta(LxdLibrary* library, std::wstring& newFolder, std::wstring& packetFolder) {
    if (!library) return false;
    std::wstring source, target;
    library->GetPath(source, LXD_FT_BOOK_FONTS, newFolder, LXD_DRIVE_HARD_DISK, false);
    if (source.empty() || !DirectoryExists(source, false)) {
        Send(58);
        return false;
    }
    library->GetPath(target, LXD_FT_BOOK_FONTS, packetFolder, LXD_DRIVE_HARD_DISK, true);
    // The target folder is created only if it is absent, so a packet folder that already has one
    // is reused.
    if (target.empty() || (!DirectoryExists(target, false) && !CreateDir(target))) {
        Send(59);
        return false;
    }
    if (!CopyDirTreeContents(source, target, false, nullptr, 0, nullptr)) {
        Send(60);
        return false;
    }
    return true;
}

bool LxdBookDeltaBuilder::CheckLibraryEntryIsPresent(std::wstring& folder) {
    // AddDirSeparator changes its argument, so the caller's folder string is copied first.
    std::wstring path = folder;
    AddDirSeparator(path);
    return FileExists(path + kLibEntry, false);
}

bool LxdBookDeltaBuilder::BuildLibraryEntry(LxdLibrary* library, std::wstring& firstFolder, std::wstring& secondFolder,
                                            std::wstring& packetFolder, short number) {
    if (!library) return false;
    std::wstring entry = packetFolder;
    AddDirSeparator(entry);
    entry += kLibEntry;
    // The numbered entry first: the plain one copied afterwards must not be renamed with it.
    const bool numbered = CopyTable(kLibEntry, secondFolder, packetFolder, nullptr, 0, nullptr) &&
                          AddUpdateNumberToFileNames(entry, number);
    // With number 3, the second folder's entry has by now become "libentry3", and the first
    // folder's copy takes the free name "libentry". This copy is attempted even if the numbered
    // one failed, but the call succeeds only when both did.
    const bool plain = CopyTable(kLibEntry, firstFolder, packetFolder, nullptr, 0, nullptr);
    return numbered && plain;
}
