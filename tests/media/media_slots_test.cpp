// The media object's virtual operations stand at the slot numbers the other modules count on
// (slot 0 the destructor). Read from the member pointers of this compiler's ABI, where a virtual
// function's pointer holds its byte offset in the table plus one and a destructor takes two
// entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "LxdMediaDO.h"

namespace {

template <class F> std::ptrdiff_t TableEntry(F member) {
    struct {
        std::uintptr_t ptr;
        std::ptrdiff_t adjust;
    } rep;
    static_assert(sizeof(member) == sizeof(rep));
    std::memcpy(&rep, &member, sizeof rep);
    EXPECT_EQ(rep.ptr % 2, 1u) << "not a virtual function";
    return static_cast<std::ptrdiff_t>((rep.ptr - 1) / sizeof(void*));
}

// Slot n of the list stands at entry n + 1: the destructor's two entries before it.
template <class F> int Slot(F member) { return static_cast<int>(TableEntry(member)) - 1; }

using M = LxdMediaDO;

TEST(MediaSlots, OperationsStandAtTheirSlots) {
    struct Row {
        const char* name;
        int slot;
        int actual;
    };
    const std::vector<Row> rows = {
        {"Compare", 1, Slot(&M::Compare)},
        {"clone", 3, Slot(&M::clone)},
        {"IsSameDO", 6, Slot(&M::IsSameDO)},
        {"LoadData", 8, Slot(&M::LoadData)},
        {"SaveData", 10, Slot(&M::SaveData)},
        {"GetID", 11, Slot(&M::GetID)},
        {"GetBookID", 13, Slot(&M::GetBookID)},
        {"GetNumberOfChildren", 19, Slot(&M::GetNumberOfChildren)},
        {"PrepareData", 20, Slot(&M::PrepareData)},
        {"PrepareFullScreenData", 22, Slot(&M::PrepareFullScreenData)},
        {"PrepareMediaTabData", 23, Slot(&M::PrepareMediaTabData)},
        {"LoadToWstring", 24, Slot(&M::LoadToWstring)},
        {"GetField", 29, Slot(&M::GetField)},
        {"GetMediaType", 30, Slot(&M::GetMediaType)},
        {"GetMediaFormat", 31, Slot(&M::GetMediaFormat)},
        {"SetMediaType", 34, Slot(&M::SetMediaType)},
        {"SetMediaFormat", 35, Slot(&M::SetMediaFormat)},
        {"GetMOType", 36, Slot(&M::GetMOType)},
        {"GetAuthor", 37, Slot(&M::GetAuthor)},
        {"GetCopyrightDate", 38, Slot(&M::GetCopyrightDate)},
        {"GetCopyrightOwner", 39, Slot(&M::GetCopyrightOwner)},
        {"GetBookDO", 40, Slot(&M::GetBookDO)},
        {"GetAncestors", 41, Slot(&M::GetAncestors)},
        {"GetParent", 42, Slot(&M::GetParent)},
        {"GetName(flags, bool)", 43, Slot(static_cast<std::wstring (M::*)(WORD, bool)>(&M::GetName))},
        {"UseLongName", 44, Slot(&M::UseLongName)},
        {"IsPrintable", 51, Slot(&M::IsPrintable)},
        {"SetOverrideIsPlayable", 52, Slot(&M::SetOverrideIsPlayable)},
        {"GetScore", 55, Slot(&M::GetScore)},
        {"GetDisplayName", 59, Slot(&M::GetDisplayName)},
        {"ConvertForBinder", 63, Slot(&M::ConvertForBinder)},
        {"GetMergeRootLevelDO", 66, Slot(&M::GetMergeRootLevelDO)},
    };
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.slot) << row.name;
}

} // namespace
