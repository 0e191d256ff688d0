#pragma once
// A fixed query value (kind 18): the constant "true", for zones that a document either has or not.
#include "LxdExport.h"
#include <string>

#include "LxdDO.h"

class LXD_API LxdQryFixedDO : public LxdDO {
public:
    // Kind 18, supplier kind 10.
    LxdQryFixedDO();
    LxdQryFixedDO(const LxdQryFixedDO& other);
    LxdQryFixedDO& operator=(const LxdQryFixedDO& other);
    ~LxdQryFixedDO() override;

    LxdQryFixedDO* clone() const override;
    const char* GetBitmap() override;
    // Never stored: false, nothing read.
    bool LoadData(LxdTable* table) override;
    bool SaveData(LxdTable* table) override;
    LxdDOID* GetID(std::wstring* which, bool create) override;
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;
    // "true".
    std::wstring GetQueryData() override;
};
