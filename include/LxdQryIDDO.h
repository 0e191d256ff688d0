#pragma once
// A query id value (kind 7): an id held as a media-type id, such as a media type of a media query.
#include "LxdExport.h"
#include <memory>

#include "LxdDO.h"

class LXD_API LxdQryIDDO : public LxdDO {
public:
    // Kind 7, supplier kind 10, no id, no supplier factory.
    LxdQryIDDO();
    // An id of that value.
    explicit LxdQryIDDO(int id);
    // Its own copy of the id; the same supplier factory.
    LxdQryIDDO(const LxdQryIDDO& other);
    LxdQryIDDO& operator=(const LxdQryIDDO& other);
    ~LxdQryIDDO() override;

    LxdQryIDDO* clone() const override;
    const char* GetBitmap() override;
    // Of the same class, both with ids of one value, and the same kind and name.
    bool IsSameDO(LxdDO& other) override;
    // Keeps the supplier's factory for later use (not owned).
    void Init(LxdDSFactory* factory) override;
    // ID into a new id, then the name; true.
    bool LoadData(LxdTable* table) override;
    // Nothing written; true.
    bool SaveData(LxdTable* table) override;
    // The id; with `create` and none, first one of value 0xFFFFFFFF.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // A copy of an LxdMediaTypeID; false for any other id.
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;
    // "LQMED" and the id's low byte in decimal.
    std::wstring GetQueryData() override;
    // The id's value; 0 without an id.
    DWORD GetQueryID() const;

protected:
    std::unique_ptr<LxdMediaTypeID> m_id;
    LxdDSFactory* m_factory = nullptr;
};
