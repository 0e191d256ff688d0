#pragma once
// The query tables: for each query type, the template table of the values a reader can pick (or
// the list of query types itself) and the book table that counts how often each value occurs in
// the book's articles. The template compiler creates and fills template tables from text files;
// the book compiler counts values into book tables article by article.
#include "LxdExport.h"
#include <string>
#include <vector>

#include "LxdLQTable.h"

class LxdInputFile;

// The base of the query tables: the template folder, whether the class keeps a template table and
// a book table, the template fill and the update protocol. The object works on the one file named
// by Init; CreateTable gives it the book layout, CreateTemplateTable the template layout.
class LXD_API LxdQryTable : public LxdLQTable {
public:
    // Neither a template table nor a book table.
    LxdQryTable();
    ~LxdQryTable() override;
    // The object owns its table handles: a copy would close them twice.
    LxdQryTable(const LxdQryTable&) = delete;
    LxdQryTable& operator=(const LxdQryTable&) = delete;

    // As the base; the template folder stays as it was.
    void Init(std::wstring tablePath, eDBType type, LxdCompiler* compiler) override;
    // No book table here: false.
    bool CreateTable() override;

    // Keeps the template folder, then Init(tablePath, type, compiler).
    virtual void Init(std::wstring tablePath, std::wstring templateDir, eDBType type, LxdCompiler* compiler);
    // One template record per line of `inputFile` (fields split at "|"), appended to the open
    // table whatever AddTemplateRecord made of the line. A missing input file leaves the table
    // as it is, and FinishTemplateFill is not called. True; false only without a table object.
    virtual bool FillTemplateTable(std::wstring inputFile);
    // Before the first and after the last template line; false and nothing done here.
    virtual bool StartTemplateFill();
    virtual bool FinishTemplateFill();
    // Opens the book table when it is not open yet; false when it cannot be opened. The query
    // name is the tree table's business.
    virtual bool StartUpdateQryData(std::wstring queryName);
    // Count one occurrence of a value in, or out of, the book table; false here.
    virtual bool AddQryData(std::wstring value);
    virtual bool DeleteQryData(std::wstring value);
    // Ends an update series; true here.
    virtual bool FinishUpdateQryData();
    // Writes the fields of the current input line into the record being appended; false here.
    virtual bool AddTemplateRecord(LxdInputFile& input);

    bool HasTemplateTable() const { return m_hasTemplateTable; }
    bool HasTable() const { return m_hasTable; }
    // Writes `value` into `field` of the record with the id on the tag "ID", when there is one.
    // Asked while FillTemplateTable's record is pending, the write is made once that record is
    // appended. True whether or not the id was found.
    bool SetFieldByID(DWORD id, const char* field, DWORD value);

protected:
    LxdQryTable(bool hasTemplateTable, bool hasTable);

    // Creates the file from the fields and tags declared on the table object; the file stays
    // open. With `safety` an existing file is kept, neither replaced nor opened. True when the
    // file exists afterwards: made now, or kept.
    bool MakeTableFile(bool safety);
    // Counting on the current record: COUNT grows by one / shrinks by one, the row being deleted
    // and the table packed when it reaches 0. False when the record cannot be read or written.
    bool CountCurrentRow();
    bool UncountCurrentRow();
    // Appends a row holding only ID and COUNT 1.
    bool AppendCountedId(DWORD id);
    // Seeks an id on the tag "ID" of the table; true when found.
    static bool FindId(LxdTable* table, DWORD id);

    bool m_hasTemplateTable = false;
    std::wstring m_templateDir; // the template tables' folder (four-argument Init)
    bool m_hasTable = false;

private:
    struct FieldWrite {
        DWORD id;
        const char* field;
        DWORD value;
    };
    void WriteFieldByID(const FieldWrite& write);

    bool m_recordPending = false;            // FillTemplateTable is between StartAppend and Append
    std::vector<FieldWrite> m_deferredWrites; // SetFieldByID while a record was pending
};

// String values: the book table counts each value by its cleaned form; no template table.
class LXD_API LxdQryStringTable : public LxdQryTable {
public:
    LxdQryStringTable();
    ~LxdQryStringTable() override;

    // Tag "NAME" over NAMESORT, unique, whatever the case.
    void CreateIndex() override;
    // NAME M 10, NAMESORT C 35, COUNT C 4; an existing book table is kept.
    bool CreateTable() override;
    // The value's key is its text lower-cased without punctuation, extended characters and HTML
    // tags. A key longer than NAMESORT is refused (false, nothing written); a new key gets a row
    // with the value as given first, a known one a higher COUNT.
    bool AddQryData(std::wstring value) override;
    // One occurrence fewer; the row goes at COUNT 0. False for a key not counted.
    bool DeleteQryData(std::wstring value) override;

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    bool DumpRecord(std::ofstream& out) override;

private:
    // Seeks the cleaned key of `value`; false when it is too long or not there.
    bool FindValue(const std::wstring& key);
};

// Id values: the template table names each id, the book table counts them.
class LXD_API LxdQryIdTable : public LxdQryTable {
public:
    LxdQryIdTable();
    ~LxdQryIdTable() override;

    // Tag "ID" over ID, unique.
    void CreateIndex() override;
    // ID C 4, COUNT C 4.
    bool CreateTable() override;
    // ID C 4, NAME C 20.
    bool CreateTemplateTable() override;
    // Tags "ID" over ID, unique, and "NAME" over NAME, unique, whatever the case.
    bool CreateTemplateIndex() override;
    // The value is the id's decimal text (0 accepted).
    bool AddQryData(std::wstring value) override;
    // False for an id not counted.
    bool DeleteQryData(std::wstring value) override;
    // Fields id, name: an id of 0 is reported with message 10 and an empty name with message 5;
    // the line is written all the same.
    bool AddTemplateRecord(LxdInputFile& input) override;

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    bool DumpRecord(std::ofstream& out) override;
    bool DumpTemplateFieldTitles(std::ofstream& out) override;
    bool DumpTemplateRecord(std::ofstream& out) override;
};

// Media type ids: an id table whose book rows also carry the media handler's id list and
// location (left blank here).
class LXD_API LxdQryFastIdTable : public LxdQryIdTable {
public:
    LxdQryFastIdTable();
    ~LxdQryFastIdTable() override;

    // IDLIST M 10, LOCATION C 1, ID C 4, COUNT C 4.
    bool CreateTable() override;
};

// The template's list of query types ("query"): one row per LxdQryTypeDO; no book table.
class LXD_API LxdQryTypeTable : public LxdQryTable {
public:
    LxdQryTypeTable();
    ~LxdQryTypeTable() override;

    // NAME C 35, QRYNAME C 35, QRYTYPE C 1; an existing table is kept.
    bool CreateTemplateTable() override;
    // Tags "NAME" over NAME, unique, and "QRYNAME" over QRYNAME, both whatever the case.
    bool CreateTemplateIndex() override;
    // Fields name, query name, type (a decimal byte); no checks.
    bool AddTemplateRecord(LxdInputFile& input) override;

protected:
    bool DumpTemplateFieldTitles(std::ofstream& out) override;
    bool DumpTemplateRecord(std::ofstream& out) override;
};
