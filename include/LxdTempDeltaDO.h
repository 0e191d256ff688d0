#pragma once
// The working record of the publishing tool while it prepares a book's update packets: an
// article's update record with what placing it in a packet needs besides the record itself (its
// parent's name and its own name for the update report, its children's ids, whether it has been
// placed yet, and its left brother, the record after which it stands among its parent's
// children). It adds no table fields: saving it saves the update record, and its clone is a plain
// update record.
#include "LxdExport.h"
#include <memory>
#include <string>
#include <vector>

#include "LxdLQMediaUpdateDO.h"

class LXD_API LxdTempDeltaDO : public LxdLQMediaUpdateDO {
public:
    // An empty update record: both names empty, no child ids, not inserted, no left brother.
    LxdTempDeltaDO();
    // The update record's part copied from `record`; no child ids, not inserted. The left
    // brother is a private clone of `leftBrother` (none when null): the caller keeps its object.
    LxdTempDeltaDO(const LxdLQMediaUpdateDO& record, const std::wstring& parentName,
                   const std::wstring& nameForReport, const LxdDO* leftBrother);
    // Copies and assignments give the target its own clone of the left brother (none when the
    // source has none); an assignment deletes the target's previous one.
    LxdTempDeltaDO(const LxdTempDeltaDO& other);
    LxdTempDeltaDO& operator=(const LxdTempDeltaDO& other);
    ~LxdTempDeltaDO() override;

    // Writes exactly what the update record writes.
    bool SaveData(LxdTable* table) override;

    // Always true.
    bool GetParentName(std::wstring& name) const;
    bool GetDONameForReport(std::wstring& name) const;

    void AddChild(DWORD id);
    // `ids` becomes a copy of the child ids in the order added; the result is their number
    // (65535 for more than that many: the whole list is in `ids`).
    WORD GetChildIds(std::vector<DWORD>& ids) const;

    // -1 marks a record not inserted yet, any value of 0 or more an inserted one.
    void SetInserted(short inserted);
    // Whether the record is inserted; the stored value goes through `inserted` when given, in
    // either case.
    bool GetInserted(short* inserted) const;

    // The record's own left brother (it stays owned by the record), null when none.
    LxdDO* GetLeftBrother() const { return m_leftBrother.get(); }
    // The left brother's id value; 0 without a left brother or when it has no id.
    DWORD GetLeftBrotherIDasDWORD() const;

private:
    std::wstring m_parentName;
    std::wstring m_nameForReport;
    std::vector<DWORD> m_childIds;
    short m_inserted = -1;
    std::unique_ptr<LxdDO> m_leftBrother;
};
