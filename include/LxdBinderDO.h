#pragma once
// A binder of the briefcase (kind 2): a tree node holding URL items and article references, with a
// display name (the object's name) and a description. The briefcase's root is a binder.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdDO.h"

class LXD_API LxdBinderDO : public LxdHierarchicalDO {
public:
    // Kind 2, supplier kind 7, no id, empty description.
    LxdBinderDO();
    // Its own copy of the id.
    LxdBinderDO(const LxdBinderDO& other);
    LxdBinderDO& operator=(const LxdBinderDO& other);
    ~LxdBinderDO() override;

    LxdBinderDO* clone() const override;
    // Another binder with an id of the same value, and the base's sameness; a binder without an
    // id (not stored yet) is never the same as another.
    bool IsSameDO(LxdDO& other) override;
    void Init(LxdDSFactory* factory) override;
    // ID, DESCRIPT, then the name and tree place; false only without a table.
    bool LoadData(LxdTable* table) override;
    // DESCRIPT and the name fields; the tree fields belong to the tree supplier. An object
    // without an id takes the current record's ID first.
    bool SaveData(LxdTable* table) override;
    // With `create` and no id yet, an id 0xFFFFFFFF (no record yet) is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Only a binder id is taken (a copy); any other id class: false, nothing changed.
    bool SetID(LxdDOID* id) override;

    std::wstring GetDescription();
    void SetDescription(const std::wstring& description);

protected:
    std::unique_ptr<LxdBinderID> m_id;
    std::wstring m_description;
};
