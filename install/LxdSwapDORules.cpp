// The planning rules of a disk-swap row: which action leads to which status, what a status or
// an action costs on the hard disk.
#include "LxdSwapDO.h"

namespace {

// This is 10,485,760 bytes, and the comparison is strict: data folders of exactly that size still
// count as part of the book.
constexpr DWORD kMediaKeptOnDiskAbove = 0xA00000;

// Statuses grouped as the rules see them: installed in full, installed compact, not installed.
enum class Stand { Full, Compact, Absent, Other };

Stand StandOf(eBookInstallStatus status) {
    switch (status) {
    case LXD_INSTALL_FULL:
    case LXD_INSTALL_FULL_DISK_OLDER:
    case LXD_INSTALL_FULL_DISK_NEWER:
        return Stand::Full;
    case LXD_INSTALL_COMPACT:
    case LXD_INSTALL_COMPACT_DISK_OLDER:
    case LXD_INSTALL_COMPACT_DISK_NEWER:
        return Stand::Compact;
    case LXD_INSTALL_NOT_INSTALLED:
        return Stand::Absent;
    // LXD_INSTALL_NONE ends up here, as does any unknown byte loaded from a table. GetSize then
    // counts 0 bytes.
    default:
        return Stand::Other;
    }
}

} // namespace

// Gives the size used for planning and always sets mediaIncluded. With 50 MiB in full and 12 MiB
// of data folders, the result is 38 MiB with the media left out; in cdless mode it is the whole 50
// MiB.
DWORD LxdSwapDO::GetFullSize(bool cdlessMode, bool& mediaIncluded) const {
    if (!cdlessMode && m_dataFoldersSize > kMediaKeptOnDiskAbove) {
        mediaIncluded = false;
        // Sizes read from a table may not add up; a planning size is never below 0.
        return m_fullSize > m_dataFoldersSize ? m_fullSize - m_dataFoldersSize : 0;
    }
    mediaIncluded = true;
    return m_fullSize;
}

// Gives the space a book takes up in a status, not the cost of getting there. Out-of-date statuses
// count like their plain ones.
DWORD LxdSwapDO::GetSize(eBookInstallStatus status) const {
    switch (StandOf(status)) {
    case Stand::Full:
        return m_fullSize;
    case Stand::Compact:
        return m_compactSize;
    default:
        return 0;
    }
}

float LxdSwapDO::GetChangeSize(eBookChange action) const {
    // The sizes are unsigned, so they are converted before subtracting: a shrinking book must give
    // a negative result instead of wrapping. A float holds whole numbers exactly only up to
    // 16,777,216, so larger sizes may be rounded.
    const float full = static_cast<float>(m_fullSize), compact = static_cast<float>(m_compactSize);
    switch (action) {
    case LXD_CHANGE_INSTALL_FULL:
        return full;
    case LXD_CHANGE_INSTALL_COMPACT:
        return compact;
    case LXD_CHANGE_REMOVE:
        return -compact;
    case LXD_CHANGE_FULL_TO_COMPACT:
        // Going from 50,000,000 bytes in full to 30,000,000 compact gives -20,000,000, which is
        // space gained.
        return compact - full;
    case LXD_CHANGE_COMPACT_TO_FULL:
        return full - compact;
    default:
        return 0.0f;
    }
}

// Derives the status the row will have once its action is carried out. Passing the result to
// GetSize gives the planned size of the book.
eBookInstallStatus LxdSwapDO::GetDesiredInstallStatus() const {
    switch (m_installAction) {
    case LXD_CHANGE_KEEP:
        // Keeping a book leaves even an out-of-date status as it is, while the installing actions
        // below lead to the plain, up-to-date statuses.
        return m_installStatus;
    case LXD_CHANGE_INSTALL_FULL:
    case LXD_CHANGE_COMPACT_TO_FULL:
        return LXD_INSTALL_FULL;
    case LXD_CHANGE_INSTALL_COMPACT:
    case LXD_CHANGE_FULL_TO_COMPACT:
        return LXD_INSTALL_COMPACT;
    case LXD_CHANGE_REMOVE:
        return LXD_INSTALL_NOT_INSTALLED;
    default:
        return LXD_INSTALL_NONE;
    }
}

// Turns a wished end state into the action that leads there from the present status. The overload
// is chosen by the argument's enum type, so a status and a change must not be cast into each
// other.
void LxdSwapDO::SetDesiredInstallStatus(eBookInstallStatus wished) {
    if (wished < LXD_INSTALL_NONE || wished > LXD_INSTALL_NOT_INSTALLED) return;
    // Handled before the status is looked at, so withdrawing a wish also works for out-of-date
    // rows.
    if (wished == LXD_INSTALL_NONE) {
        m_installAction = LXD_CHANGE_KEEP;
        return;
    }
    // Only the plain statuses 1, 4 and 7 are planned from; the out-of-date ones keep their action.
    const bool plain = m_installStatus == LXD_INSTALL_FULL || m_installStatus == LXD_INSTALL_COMPACT ||
                       m_installStatus == LXD_INSTALL_NOT_INSTALLED;
    if (!plain) return;
    const Stand stand = StandOf(m_installStatus);
    const Stand goal = wished == LXD_INSTALL_FULL      ? Stand::Full
                       : wished == LXD_INSTALL_COMPACT ? Stand::Compact
                                                       : Stand::Absent;
    if (goal == stand) {
        m_installAction = LXD_CHANGE_KEEP;
    } else if (goal == Stand::Full) {
        // A compact book needs only the upgrade, which GetChangeSize counts as full minus compact;
        // an absent one costs the full size.
        m_installAction = stand == Stand::Compact ? LXD_CHANGE_COMPACT_TO_FULL : LXD_CHANGE_INSTALL_FULL;
    } else if (goal == Stand::Compact) {
        m_installAction = stand == Stand::Full ? LXD_CHANGE_FULL_TO_COMPACT : LXD_CHANGE_INSTALL_COMPACT;
    } else {
        m_installAction = LXD_CHANGE_REMOVE;
    }
}

// Fits a wished action to the present status, so the status must be set first. UpdateSwapOnHD
// passes its recommendation through here.
void LxdSwapDO::SetDesiredInstallStatus(eBookChange wish) {
    if (wish == LXD_CHANGE_KEEP) {
        m_installAction = LXD_CHANGE_KEEP;
        return;
    }
    if (wish < LXD_CHANGE_INSTALL_FULL || wish > LXD_CHANGE_REMOVE) return;
    const Stand stand = StandOf(m_installStatus);
    // A row without a known status, such as a cleared one, keeps the action it had.
    if (stand == Stand::Other) return;
    // An up-to-date book that already stands as wished is kept; an out-of-date one is installed
    // again from the disk.
    const bool upToDate = m_installStatus == LXD_INSTALL_FULL || m_installStatus == LXD_INSTALL_COMPACT;
    switch (wish) {
    // With a wish for full, LXD_INSTALL_COMPACT becomes LXD_CHANGE_COMPACT_TO_FULL, but
    // LXD_INSTALL_COMPACT_DISK_NEWER becomes LXD_CHANGE_INSTALL_FULL, because its compact part has
    // to be replaced too.
    case LXD_CHANGE_INSTALL_FULL:
        if (stand == Stand::Full && upToDate) m_installAction = LXD_CHANGE_KEEP;
        else if (stand == Stand::Compact && upToDate) m_installAction = LXD_CHANGE_COMPACT_TO_FULL;
        else m_installAction = LXD_CHANGE_INSTALL_FULL;
        break;
    case LXD_CHANGE_INSTALL_COMPACT:
        if (stand == Stand::Compact && upToDate) m_installAction = LXD_CHANGE_KEEP;
        else if (stand == Stand::Full && upToDate) m_installAction = LXD_CHANGE_FULL_TO_COMPACT;
        else m_installAction = LXD_CHANGE_INSTALL_COMPACT;
        break;
    default: // remove
        // There is nothing to remove from an absent book, so the wish turns into keeping it that
        // way.
        m_installAction = stand == Stand::Absent ? LXD_CHANGE_KEEP : LXD_CHANGE_REMOVE;
        break;
    }
}
