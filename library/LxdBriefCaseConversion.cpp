// The one-time conversion of a briefcase table of the previous layout.
#include "LxdBriefCase.h"

#include "LxdBriefCaseTable.h"
#include "LxdUserPreferences.h"
#include "lxu/files.h"

namespace {

// The layout without NAMESORT, the only one with a copy rule.
constexpr WORD kPreviousLayout = 1;
constexpr WORD kCurrentLayout = 2;

} // namespace

/*
 * The stored version moves from 1 to 2 only once the live table has the current layout. The live
 * table is removed only after a complete copy stands in "briefcasenew"; when the rename that
 * follows fails, the version stays, and the next call finds the copy alone and completes the
 * rename. Every failure leaves the live table or, after its removal, the complete copy in place.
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
        if (!RenameFiles(temporary, live)) return false;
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
