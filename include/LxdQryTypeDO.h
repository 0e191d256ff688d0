#pragma once
// A query type (kind 8): the query's display name, its query name and the kind of its values.
// This is the part the merged supplier list relies on (a copy that stands for each book's query
// supplier); its record and comparison join it with the search subsystem.
#include <string>

#include "LxdDO.h"

class LxdQryTypeDO : public LxdDO {
public:
    // Kind 8, supplier kind 11, no query name.
    LxdQryTypeDO();
    LxdQryTypeDO(const LxdQryTypeDO& other);
    LxdQryTypeDO& operator=(const LxdQryTypeDO& other);
    ~LxdQryTypeDO() override;

    LxdQryTypeDO* clone() const override;
    // The same query name.
    bool IsSameDO(LxdDO& other) override;

    void SetQryName(const std::wstring& name);
    std::wstring GetQryName() const;

protected:
    std::wstring m_qryName;
};
