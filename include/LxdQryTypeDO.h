#pragma once
// A query type (kind 8): one record of a template's query-type table, with the query's display
// name (the name), its query name (the name of its value tables and of the document zone the
// full-text search looks in) and the kind of its values.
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
    LXD_QRY_IMP_FAST_ID = 4,      // id values with their media locations
    LXD_QRY_IMP_TITLE = 5,        // title words, searched in full text
    LXD_QRY_IMP_TEXT = 6,         // text words, searched in full text
    LXD_QRY_IMP_DATE = 7,         // a date value
    LXD_QRY_IMP_FIXED = 8         // a fixed value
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
    // By query name: lower-cased first, then as stored (0 less, 1 equal, 2 greater); 3 for an
    // object of another class.
    eCompareResult Compare(LxdDO& other, bool full) override;
    const char* GetBitmap() override;
    // Exactly the same query name.
    bool IsSameDO(LxdDO& other) override;
    void Init(LxdDSFactory* factory) override;
    // QRYNAME, QRYTYPE (a 0 becomes 5 for "TITLE" and 6 for "TEXT"), then the name; true.
    bool LoadData(LxdTable* table) override;
    // QRYNAME, QRYTYPE, then the base's fields; true.
    bool SaveData(LxdTable* table) override;
    LxdDOID* GetID(std::wstring* which, bool create) override;
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;
    // Empty.
    std::wstring GetQueryData() override;

    // The query name and implementation type of a kind of query ("KEYWORD" 1, "TEXT" 6, "TITLE"
    // 5, "SUBJECT" 2, "MEDIA" 4; empty and 0 for others); the name is left alone.
    void SetQryType(eQryType type);
    std::wstring GetQueryName() const;
    eQryImpType GetQueryImpType() const;

protected:
    std::wstring m_queryName;
    eQryImpType m_impType = LXD_QRY_IMP_NONE;
};
