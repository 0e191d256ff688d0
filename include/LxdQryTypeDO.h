#pragma once
// A query type (kind 8): the query's display name, its query name and the kind of its values.
// This is the part the merged supplier list relies on (a copy that stands for each book's query
// supplier); its record and comparison join it with the search subsystem.
#include "LxdExport.h"
#include <cstdint>
#include <string>

#include "LxdDO.h"

// The kind of query a host asks for.
enum eQryType : std::int32_t {
    LXD_QRY_KEYWORD = 1,
    LXD_QRY_TEXT = 2,
    LXD_QRY_TITLE = 3,
    LXD_QRY_SUBJECT = 4,
    LXD_QRY_MEDIA = 5
};

// The kind of a query's values and of their tables (0: none).
enum eQryImpType : std::int32_t {
    LXD_QRY_IMP_NONE = 0,
    LXD_QRY_IMP_STRING = 1,       // string values
    LXD_QRY_IMP_HIERARCHICAL = 2, // a tree of values
    LXD_QRY_IMP_ID = 3,           // id values
    LXD_QRY_IMP_FAST_ID = 4       // id values with their media locations
};

class LXD_API LxdQryTypeDO : public LxdDO {
public:
    // Kind 8, supplier kind 11, empty query name, implementation type 0.
    LxdQryTypeDO();
    explicit LxdQryTypeDO(eQryType type);
    LxdQryTypeDO(const LxdQryTypeDO& other);
    LxdQryTypeDO& operator=(const LxdQryTypeDO& other);
    ~LxdQryTypeDO() override;

    LxdQryTypeDO* clone() const override;
    // The same query name.
    bool IsSameDO(LxdDO& other) override;

    // The query name and implementation type of a kind of query ("KEYWORD" 1, "TEXT" 6, "TITLE"
    // 5, "SUBJECT" 2, "MEDIA" 4; empty and 0 for others); the name is left alone.
    void SetQryType(eQryType type);
    std::wstring GetQueryName() const;
    eQryImpType GetQueryImpType() const;

protected:
    std::wstring m_queryName;
    eQryImpType m_impType = LXD_QRY_IMP_NONE;
};
