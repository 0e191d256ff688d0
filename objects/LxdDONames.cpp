// The three cached name forms of a data object and the comparisons built on them.
#include "LxdDO.h"

#include "LxdTextOrder.h"
#include "lxu/clean.h"
#include "lxu/text.h"

namespace {

unsigned short DisplayMask() {
    return Get_const_CS_NON_STANDARD_ASCII() | Get_const_CS_HTML_TAGS() | Get_const_CS_HTML_DECIMAL_ENTITIES() |
           Get_const_CS_HTML_CHARACTER_ENTITIES();
}

unsigned short SortMask() {
    return Get_const_CS_REMOVE_REDUNDANT_SPACES() | Get_const_CS_LOWERCASE() | Get_const_CS_PUNCTUATION();
}

unsigned short SecondaryMask() {
    return Get_const_CS_LOWERCASE() | Get_const_CS_PUNCTUATION() | Get_const_CS_EXTENDED() | DisplayMask();
}

std::wstring Cleaned(std::wstring text, unsigned short mask) {
    CleanString(text, mask);
    return text;
}

eCompareResult Order(int sign) { return sign < 0 ? LXD_CMP_LESS : (sign > 0 ? LXD_CMP_GREATER : LXD_CMP_EQUAL); }

// Bit 2 of the name flags: capitalise the words of the name handed out.
constexpr WORD kCapitalizeFlag = 2;

} // namespace

std::wstring LxdDO::GetName(WORD flags) {
    if (!m_displayName) m_displayName = Cleaned(m_name, DisplayMask());
    if (!(flags & kCapitalizeFlag)) return *m_displayName;
    std::wstring capitalized = *m_displayName;
    CapitalizeWords(capitalized);
    return capitalized;
}

std::wstring LxdDO::GetNormalizedName() {
    // Built from the virtual display name, so a subclass's own name is the starting point.
    if (!m_normalizedName) m_normalizedName = Cleaned(GetName(0), Get_const_CS_EXTENDED());
    return *m_normalizedName;
}

std::wstring LxdDO::GetNormalizedLowerCaseName() {
    if (!m_sortName) m_sortName = Cleaned(GetNormalizedName(), SortMask());
    return *m_sortName;
}

void LxdDO::SetNormalizedLowerCaseName(const std::wstring& sortName) { m_sortName = sortName; }

eCompareResult LxdDO::Compare(LxdDO& other, bool full) {
    if (int sign = lxd::CompareCodeUnits(GetNormalizedLowerCaseName(), other.GetNormalizedLowerCaseName()))
        return Order(sign);
    if (!full) return LXD_CMP_EQUAL;
    if (short sign = CompareSecondaryName(other)) return Order(sign);
    if (int sign = lxd::CompareCodeUnits(GetNormalizedName(), other.GetNormalizedName())) return Order(sign);
    return Order(lxd::CompareCodeUnits(GetName(0), other.GetName(0)));
}

short LxdDO::CompareSecondaryName(LxdDO& other) {
    const std::wstring* mine = GetSecondaryName();
    const std::wstring* theirs = other.GetSecondaryName();
    if (!mine && !theirs) return 0;
    if (!mine) return -1;
    if (!theirs) return 1;
    const int sign = lxd::CompareCodeUnits(Cleaned(*mine, SecondaryMask()), Cleaned(*theirs, SecondaryMask()));
    return static_cast<short>(sign < 0 ? -1 : (sign > 0 ? 1 : 0));
}

bool LxdDO::HaveSameContent(LxdDO* other, LxdContentDifference* difference) {
    if (!difference) return false;
    // The forms are compared as they stand: none is built here.
    struct Step {
        const std::optional<std::wstring>& mine;
        const std::optional<std::wstring>& theirs;
        DWORD onlyMine, differ, onlyTheirs;
    };
    auto differs = [&](DWORD code) {
        difference->code = code;
        return false;
    };
    if (!other) return differs(88);
    const Step steps[] = {{m_sortName, other->m_sortName, 124, 125, 126},
                          {m_displayName, other->m_displayName, 127, 128, 129}};
    for (const Step& s : steps) {
        if (s.mine && !s.theirs) return differs(s.onlyMine);
        if (s.mine && s.theirs && CleanedStringsAreDifferent(*s.mine, *s.theirs)) return differs(s.differ);
        if (!s.mine && s.theirs) return differs(s.onlyTheirs);
    }
    if (CleanedStringsAreDifferent(m_name, other->m_name)) return differs(130);
    return true;
}
