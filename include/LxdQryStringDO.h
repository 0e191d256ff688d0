#pragma once
// A query string value (kind 6): a word or phrase, counted in a book's string query table.
#include "LxdExport.h"
#include <string>

#include "LxdDO.h"

class LXD_API LxdQryStringDO : public LxdDO {
public:
    // Kind 6, supplier kind 10, count 0, empty name.
    LxdQryStringDO();
    explicit LxdQryStringDO(const std::wstring& text);
    LxdQryStringDO(const LxdQryStringDO& other);
    LxdQryStringDO& operator=(const LxdQryStringDO& other);
    ~LxdQryStringDO() override;

    LxdQryStringDO* clone() const override;
    const char* GetBitmap() override;
    void Init(LxdDSFactory* factory) override;
    // COUNT, then the name; true.
    bool LoadData(LxdTable* table) override;
    // Nothing written; true.
    bool SaveData(LxdTable* table) override;
    LxdDOID* GetID(std::wstring* which, bool create) override;
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;
    // The name as stored.
    std::wstring GetQueryData() override;

protected:
    DWORD m_count = 0;
};
