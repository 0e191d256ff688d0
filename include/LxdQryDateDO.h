#pragma once
// A query date value (kind 17): a range of dates, one day of any year or one date.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdDO.h"
#include "LxdSearchTypes.h"
#include "lxu/date.h"

class LXD_API LxdQryDateDO : public LxdDO {
public:
    // Kind 17, supplier kind 10, no date.
    LxdQryDateDO();
    LxdQryDateDO(const LxdQryDateDO& other);
    LxdQryDateDO& operator=(const LxdQryDateDO& other);
    ~LxdQryDateDO() override;

    LxdQryDateDO* clone() const override;
    const char* GetBitmap() override;
    // Never stored: false, nothing read.
    bool LoadData(LxdTable* table) override;
    bool SaveData(LxdTable* table) override;
    LxdDOID* GetID(std::wstring* which, bool create) override;
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;
    // Empty: the search reads the dates themselves.
    std::wstring GetQueryData() override;

    // Keeps the kind and copies of the dates: the second only for a range.
    void SetDate(eQryDateType kind, const LxuDate* from, const LxuDate* to);
    // False for no date (the arguments untouched); else the kind and the dates (still the
    // object's; `to` null unless a range).
    bool GetDate(eQryDateType& kind, LxuDate*& from, LxuDate*& to);

protected:
    eQryDateType m_kind = LXD_DATE_NONE;
    std::unique_ptr<LxuDate> m_from;
    std::unique_ptr<LxuDate> m_to;
};
