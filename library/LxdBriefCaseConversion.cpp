// The one-time conversion of a briefcase table of the previous layout.
#include "LxdBriefCase.h"

#include "LxdBriefCaseTable.h"
#include "LxdUserPreferences.h"
#include "lxu/files.h"

namespace {

// The layout without NAMESORT, the only one with a copy rule.
constexpr WORD kPreviousLayout = 1;
constexpr WORD kCurrentLayout = 2;

// The files of a table in the order a move takes them: the index, the memo, and last the data
// file, whose arrival makes the table exist at its new name. A move cut short therefore leaves
// the data file behind, and the index still at the old name tells that it never began.
const wchar_t* const kMoveOrder[] = {L".cdx", L".fpt", L".dbf"};

// Moves what is left of the table `from` to `to`; true once the table stands at `to`.
bool MoveTable(const std::wstring& from, const std::wstring& to) {
    for (const wchar_t* extension : kMoveOrder)
        if (FileExists(from + extension, true) && !Rename(from + extension, to + extension)) return false;
    return TableExists(to);
}

} // namespace

/*
 * The stored version moves from 1 to 2 only once the live table has the current layout. The live
 * table is removed only after a complete copy stands in "briefcasenew"; when the move that
 * follows fails, the version stays, and the next call finds the copy alone and completes the
 * move. Every failure, and a process killed at any point, leaves the live table or, after its
 * removal, the complete copy in place:
 *  - a removal deletes the data file first, so a live table cut short in its removal no longer
 *    exists; its leftover index and memo are deleted before the copy moves in, which the copy's
 *    index, still at the temporary name, shows to be whole;
 *  - a move cut short (the copy's index gone, its data file not) is carried on with what is
 *    left, and the files already moved stay.
 * The live table is the hard disk's: the product DVD's copy is never converted.
 */
bool LxdBriefCase::InitialBriefcaseProcessing() {
    LxdLibrary* library = GetLibrary();
    LxdUserPreferences* prefs = library ? library->GetUserPrefs() : nullptr;
    if (!prefs) return false;
    const WORD version = prefs->GetBriefcaseVersion();
    if (version >= kCurrentLayout) return true;
    if (version < kPreviousLayout || m_treeDS) return false;
    // The paths alone: the library's remembered answers are corrected once the files changed.
    std::wstring live, temporary;
    library->GetPath(live, LXD_FT_BRIEFCASE, LXD_DRIVE_HARD_DISK, true);
    library->GetPath(temporary, LXD_FT_BRIEFCASE_NEW, LXD_DRIVE_HARD_DISK, true);
    if (live.empty() || temporary.empty()) return false;
    const auto renamed = [&] {
        if (FileExists(temporary + kMoveOrder[0], true)) DeleteTable(live);
        if (!MoveTable(temporary, live)) return false;
        library->UpdateLocationsArray(live, true);
        library->UpdateLocationsArray(temporary, false);
        return prefs->SetBriefcaseVersion(version + 1);
    };
    if (!TableExists(live)) return TableExists(temporary) && renamed();
    bool copied = false;
    {
        LxdBriefCaseTable table;
        table.Init(temporary, m_dbType, nullptr);
        if (!table.CreateEmptyTable()) return false;
        copied = table.ConvertToNewFormat(live, version);
    }
    if (!copied) {
        DeleteTable(temporary);
        return false;
    }
    if (!DeleteTable(live)) return false;
    library->UpdateLocationsArray(live, false);
    return renamed();
}
