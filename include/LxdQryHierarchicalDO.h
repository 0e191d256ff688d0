#pragma once
// A query tree value (kind 5): a node of a template's tree of query values, such as a subject.
#include "LxdExport.h"
#include <memory>

#include "LxdDO.h"

class LXD_API LxdQryHierarchicalDO : public LxdHierarchicalDO {
public:
    // Kind 5, no id, no supplier factory.
    LxdQryHierarchicalDO();
    // An id of that value.
    explicit LxdQryHierarchicalDO(DWORD id);
    // Its own copy of the id; the same supplier factory.
    LxdQryHierarchicalDO(const LxdQryHierarchicalDO& other);
    LxdQryHierarchicalDO& operator=(const LxdQryHierarchicalDO& other);
    ~LxdQryHierarchicalDO() override;

    LxdQryHierarchicalDO* clone() const override;
    const char* GetBitmap() override;
    // Of the same class, both with ids of one value, and the same kind and name.
    bool IsSameDO(LxdDO& other) override;
    // Keeps the supplier's factory for later use (not owned).
    void Init(LxdDSFactory* factory) override;
    // ID into a new id, then the base's fields; true.
    bool LoadData(LxdTable* table) override;
    // Nothing written; true.
    bool SaveData(LxdTable* table) override;
    // The id; with `create` and none, first one of value 0xFFFFFFFF.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // A copy of a plain LxdDOID; false for any other id.
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;
    // The id's value as at least nine decimal digits.
    std::wstring GetQueryData() override;
    // Of the same class with ids of one value; the names are not compared.
    bool IsSameDOID(LxdDO& other);

protected:
    std::unique_ptr<LxdDOID> m_id;
    LxdDSFactory* m_factory = nullptr;
};
