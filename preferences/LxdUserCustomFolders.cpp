// The user's custom book folders: numbered slots of folder paths with display flags.
#include "LxdUserPreferences.h"

#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "preferences/LxdUserReadingSettings.h"

#include <algorithm>

using namespace lxd::user;

namespace {

std::wstring SlotKey(const wchar_t* prefix, std::size_t slot) {
    std::wstring digits;
    DWordToWstrDec(digits, static_cast<DWORD>(slot), false);
    return prefix + digits;
}

// Slots in use: below the total and present in both lists.
std::size_t UsedSlots(const State& s) {
    return std::min<std::size_t>({s.totalCustomFolders, s.customFolders.size(), s.customFolderFlags.size()});
}

// The slot holding exactly this path, or UsedSlots when none does.
std::size_t FindSlot(const State& s, const std::wstring& path) {
    const std::size_t used = UsedSlots(s);
    for (std::size_t slot = 0; slot < used; ++slot)
        if (s.customFolders[slot] == path) return slot;
    return used;
}

// A folder as the slots keep it: with a separator at its end. Empty stays empty.
std::wstring SlotPath(const std::wstring& folder) {
    std::wstring path = folder;
    if (!path.empty()) AddDirSeparator(path);
    return path;
}

} // namespace

namespace lxd::user {

void LoadCustomFolders(State& s) {
    s.totalCustomFolders = Get<WORD>(s, kTotalCustomFolders);
    s.customFolders.clear();
    s.customFolderFlags.clear();
    if (s.totalCustomFolders != 0 && s.store()) {
        const WORD last = static_cast<WORD>(s.totalCustomFolders - 1);
        s.store()->GetStringList(kBookCustomFolderPrefix, s.customFolders, last);
        s.store()->GetBYTEList(kCustomFolderFlagPrefix, s.customFolderFlags, last, 0);
    }
    // A list read stops at a gap or a failed read, and reads on past the total when asked for a
    // single slot: both lists are made exactly as long as the total.
    s.customFolders.resize(s.totalCustomFolders);
    s.customFolderFlags.resize(s.totalCustomFolders, 0);
}

} // namespace lxd::user

std::wstring LxdUserPreferences::GetBookCustomFolder(WORD slot) {
    return slot < UsedSlots(*m_pState) ? m_pState->customFolders[slot] : std::wstring();
}

bool LxdUserPreferences::GetBookCustomFolderList(std::vector<std::wstring>& folders, bool) {
    folders.clear();
    const State& s = *m_pState;
    for (std::size_t slot = 0; slot < UsedSlots(s); ++slot)
        if (s.customFolderFlags[slot] != 0) folders.push_back(s.customFolders[slot]);
    return true;
}

short LxdUserPreferences::GetBookCustomFolderIndex(std::wstring& folder) {
    const std::wstring path = SlotPath(folder);
    const std::size_t slot = FindSlot(*m_pState, path);
    return path.empty() || slot == UsedSlots(*m_pState) ? -1 : static_cast<short>(slot);
}

bool LxdUserPreferences::AddBookCustomFolder(std::wstring& folder, bool display) {
    State& s = *m_pState;
    const std::wstring path = SlotPath(folder);
    if (path.empty()) return false;
    const std::size_t used = UsedSlots(s);
    std::size_t slot = FindSlot(s, path);
    if (slot < used) {
        if (!display || s.customFolderFlags[slot] != 0) return true;
        s.customFolderFlags[slot] = 1;
        return s.store() && s.store()->SetBool(SlotKey(kCustomFolderFlagPrefix, slot), true);
    }
    const auto empty = std::find(s.customFolders.begin(), s.customFolders.begin() + used, std::wstring());
    slot = static_cast<std::size_t>(empty - s.customFolders.begin());
    if (slot == used) {
        if (s.totalCustomFolders == 0xFFFF) return false;
        // The lists hold exactly the total's slots, so the new slot is numbered with the total.
        slot = s.totalCustomFolders;
        s.customFolders.resize(slot + 1);
        s.customFolderFlags.resize(slot + 1, 0);
        ++s.totalCustomFolders;
        Set(s, kTotalCustomFolders, s.totalCustomFolders);
    }
    s.customFolders[slot] = path;
    s.customFolderFlags[slot] = display ? 1 : 0;
    const bool written = lxd::prefs::WriteText(s.store(), SlotKey(kBookCustomFolderPrefix, slot), path);
    if (s.store()) s.store()->SetBool(SlotKey(kCustomFolderFlagPrefix, slot), display);
    return written;
}

bool LxdUserPreferences::DeleteBookCustomFolder(std::wstring& folder) {
    State& s = *m_pState;
    const std::wstring path = SlotPath(folder);
    const std::size_t slot = FindSlot(s, path);
    if (path.empty() || slot == UsedSlots(s)) return false;
    s.customFolders[slot].clear();
    return lxd::prefs::WriteText(s.store(), SlotKey(kBookCustomFolderPrefix, slot), std::wstring());
}
