#pragma once
// The engine-neutral interface to one table, and the two small descriptions of a field and of an
// index tag that it reads and writes. Names, key expressions, filters and tag selectors are
// narrow (code page 1252) zero-terminated text; a null tag means record-number order. Text values
// are wide strings; numbers are stored as big-endian bytes. Results: short 0 / -1, bool, counts
// (0 without a file, -1 when the object's lock is refused), lengths (0 for nothing), positions
// 0.0-1.0 (-1.0 when the lock is refused); getters leave their out value unchanged on failure.
#include "LxdExport.h"
#include <cstdint>
#include <fstream>
#include <string>

// One field of a table: name (owned copy, null when made from null), xBase type letter ('C'
// character, 'M' memo; 'B' and 'G' are memo kinds too), width in bytes and decimals.
class LXD_API LxdFieldLayout {
public:
    LxdFieldLayout(const char* fieldName, char fieldType, unsigned short fieldLength, unsigned short fieldDecimals);
    ~LxdFieldLayout();
    LxdFieldLayout(const LxdFieldLayout& other);
    LxdFieldLayout& operator=(const LxdFieldLayout& other);

    char* name;
    char type;
    unsigned short length;
    unsigned short decimals;
};

// One index tag: name, key expression and filter (owned copies; filter null for none), unique 25
// for a tag that keeps the first record of each key (else 0), descending 10 (else 0).
class LXD_API LxdIndexLayout {
public:
    LxdIndexLayout(const char* tagName, const char* tagExpression, const char* tagFilter, short tagUnique,
                   short tagDescending);
    ~LxdIndexLayout();
    LxdIndexLayout(const LxdIndexLayout& other);
    LxdIndexLayout& operator=(const LxdIndexLayout& other);

    char* name;
    char* expression;
    char* filter;
    short unique;
    short descending;
};

// A table: declare fields and tags, create or open its file, read and write typed fields by name,
// append, move, seek, delete, pack. The operations keep this slot order.
class LXD_API LxdTable {
public:
    LxdTable() = default;
    LxdTable(const LxdTable&) = default;
    LxdTable& operator=(const LxdTable&) = default;
    virtual ~LxdTable() = default;

    // Ends the process-wide engine settings object / registry of open tables.
    virtual void DestroyDatabaseObject() = 0;
    virtual void DestroyTableManager() = 0;
    virtual bool IsTableOpen() = 0;

    // Declarations, handed to the engine when the file is created.
    virtual short AddField(LxdFieldLayout* layout) = 0;
    virtual short AddField(const char* name, char type, std::uint32_t length, unsigned short decimals) = 0;
    virtual short AddIndex(LxdIndexLayout* layout) = 0;
    virtual short AddIndex(const char* name, const char* expression, const char* filter, bool unique,
                           bool descending, bool caseInsensitive) = 0;
    // Cursors over the open file's fields and tags; new objects the caller deletes, null at the end.
    virtual LxdFieldLayout* GetFirstField() = 0;
    virtual LxdFieldLayout* GetNextField() = 0;
    virtual LxdIndexLayout* GetFirstIndex() = 0;
    virtual LxdIndexLayout* GetNextIndex() = 0;

    // Life of the file.
    virtual short CreateIndex(const std::wstring& indexName) = 0;
    virtual bool AutoOpenProductionIndex(bool open) = 0;
    virtual short InitFile(const std::wstring& path, bool create, bool unused, bool generalCollation,
                           bool shared) = 0;
    virtual short CloseFile() = 0;
    virtual short LockRecord() = 0;
    virtual short UnlockRecord() = 0;

    // Appending a record: StartAppend, Blank, SetField per field, Append.
    virtual short StartAppend() = 0;
    virtual short Blank() = 0;
    virtual short Append() = 0;

    // Reading fields.
    virtual std::uint32_t GetFieldLength(const char* field) = 0;
    virtual short GetFieldToFile(const char* field, const std::wstring& path) = 0;
    virtual short GetFieldToFile(const char* field, std::ofstream& out) = 0;
    virtual short GetField(const char* field, unsigned char& value) = 0;
    virtual short GetField(const char* field, std::int32_t& value) = 0;
    virtual short GetField(const char* field, unsigned short& value) = 0;
    virtual short GetField(const char* field, std::uint32_t& value) = 0;
    virtual short GetField(const char* field, std::wstring& value) = 0;
    virtual std::uint32_t GetField(const char* field, char* buffer, std::uint32_t size) = 0;

    // Writing fields (into the record buffer; Append or WriteRec stores it).
    virtual short SetFieldFromFile(const char* field, const std::wstring& path) = 0;
    virtual short SetFieldFromFile(const char* field, std::ifstream& in) = 0;
    virtual short SetField(const char* field, const char* date, const char* picture) = 0;
    virtual short SetField(const char* field, unsigned char value) = 0;
    virtual short SetField(const char* field, std::uint32_t value) = 0;
    virtual short SetField(const char* field, unsigned short value) = 0;
    virtual short SetField(const char* field, std::int32_t value) = 0;
    virtual short SetField(const char* field, const std::wstring& value) = 0;
    virtual short SetField(const char* field, const char* data, std::uint32_t length) = 0;

    // Moving; records marked deleted are passed over.
    virtual short GotoRec(std::int32_t recordNumber) = 0;
    virtual short GotoFirstRec(const char* tag) = 0;
    virtual short GotoLastRec(const char* tag) = 0;
    virtual short SkipRecs(const char* tag, std::int32_t count) = 0;
    virtual bool IsBeginningOfFile() = 0;
    virtual bool IsEndOfFile() = 0;
    virtual double GetPosition(const char* tag) = 0;
    virtual short SetPosition(double position, const char* tag) = 0;

    // Seeking a key on a tag: 0 when a record whose key begins with the key bytes is current;
    // fromStart false continues after the current record. Numbers are big-endian bytes.
    virtual short Find(const std::wstring& first, const std::wstring& second, const char* tag, bool fromStart);
    virtual short Find(std::uint32_t number, const std::wstring& text, const char* tag, bool fromStart);
    virtual short Find(unsigned char byte, const std::wstring& text, const char* tag, bool fromStart) = 0;
    virtual short Find(const std::wstring& text, unsigned char byte, const char* tag, bool fromStart) = 0;
    virtual short Find(std::uint32_t first, std::uint32_t second, const char* tag, bool fromStart) = 0;
    virtual short Find(std::int32_t value, const char* tag, bool fromStart) = 0;
    virtual short Find(unsigned short value, const char* tag, bool fromStart) = 0;
    virtual short Find(unsigned char value, const char* tag, bool fromStart) = 0;
    virtual short Find(std::uint32_t value, const char* tag, bool fromStart) = 0;
    virtual short Find(const char* key, std::uint32_t length, const char* tag, bool fromStart) = 0;
    virtual short Find(const std::wstring& key, const char* tag, bool fromStart) = 0;

    // Changing and questions.
    virtual short DeleteRec(std::int32_t recordNumber) = 0;
    virtual std::int32_t NumRecs() = 0;
    virtual std::int32_t CurrentRecNum() = 0;
    virtual short WriteRec() = 0;
    virtual short FlushFile() = 0;
    virtual short PackFile(bool unused) = 0;
    virtual void GetFileName(std::wstring& name) = 0;
    virtual bool IsFieldInTable(const char* field) = 0;
    virtual bool PadField(const char* field, std::wstring& value) = 0;
};
