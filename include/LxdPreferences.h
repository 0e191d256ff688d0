#pragma once
// NAME/VALUE tables: the typed store over one such table, the queue of name/value pairs read
// from a text file, and the table class that creates, fills and dumps such a table.
#include "LxdExport.h"
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LxdLQTable.h"
#include "lxu/types.h"

class LxdTable;

// Typed access to one NAME/VALUE table (NAME C(40), VALUE memo, tag "NAME" on UPPER(NAME)).
// Values are stored as text: numbers in decimal, bools as 1 or 0. Names are found whatever the
// case of their letters; a name longer than 40 characters is refused by every reader and writer.
// A numbered entry is the list's name followed by the entry number ("Width4").
class LXD_API LxdPreferences {
public:
    // No table, empty path.
    LxdPreferences();
    // A second table object on the other store's file; none when the other has none.
    LxdPreferences(const LxdPreferences& other);
    LxdPreferences& operator=(const LxdPreferences&) = delete;
    // Deletes the table object, which closes the table.
    virtual ~LxdPreferences();

    // Opens the existing table at `path` (shared); true when open. A file that cannot be opened
    // at all raises LxuException type 9.
    bool Init(const std::wstring& path);

    // Writers: change the first record of the name (written at once) or append one.
    bool SetString(const std::wstring& name, const std::wstring& value);
    bool SetDWORD(const std::wstring& name, const DWORD& value);
    bool SetWORD(const std::wstring& name, const WORD& value);
    bool SetBYTE(const std::wstring& name, const BYTE& value);
    bool SetBool(const std::wstring& name, const bool& value);
    bool SetData(const std::wstring& name, const BYTE* data, DWORD length);

    // Readers of the first record of the name; false when it is missing (numbers unchanged).
    bool GetString(const std::wstring& name, std::wstring& value);
    bool GetDWORD(const std::wstring& name, DWORD& value);
    bool GetWORD(const std::wstring& name, WORD& value);
    bool GetBYTE(const std::wstring& name, BYTE& value);
    bool GetBool(const std::wstring& name, bool& value);
    // Copies up to `size` bytes of the value into `buffer`.
    bool GetData(const std::wstring& name, BYTE* buffer, DWORD size);
    // The value's length in bytes; -1 when the name is missing.
    std::int32_t GetValueLength(const std::wstring& name);
    // Writes the value (a stored file) into the file at `path`.
    bool DumpToFile(const std::wstring& name, const std::wstring& path);
    // The value's lines of "first|second"; lines with an empty first field are left out.
    bool GetPairList(const std::wstring& name, std::vector<std::wstring>& first,
                     std::vector<std::wstring>& second);

    // Numbered entries.
    bool FindItem(const std::wstring& name, WORD number);
    bool GetStringItem(const std::wstring& name, WORD number, std::wstring& value);
    bool GetBYTEItem(const std::wstring& name, WORD number, BYTE& value);
    // Entries 0 to `count` (a missing one gives the missing value), or with `count` 0 the
    // entries from 0 up to the first gap.
    bool GetStringList(const std::wstring& name, std::vector<std::wstring>& list, WORD count);
    bool GetDWORDList(const std::wstring& name, std::vector<DWORD>& list, WORD count);
    bool GetWORDList(const std::wstring& name, std::vector<WORD>& list, WORD count);
    bool GetBYTEList(const std::wstring& name, std::vector<BYTE>& list, WORD count, BYTE missing);
    // Writes entries 1 to `count` (or up to the first gap when 0) to the files prefix + number.
    bool DumpItemsToFiles(const std::wstring& name, const std::wstring& prefix, WORD count);

    // Several records of one name.
    // Appends a record without looking for one of the name.
    bool AppendString(const std::wstring& name, const std::wstring& value);
    // Every value of the name in tag order; true with none when the name is missing.
    bool GetAllValues(const std::wstring& name, std::vector<std::wstring>& values);
    // Removes every record of the name, packs, and appends one record per value.
    bool SetAllValues(const std::wstring& name, std::vector<std::wstring>& values);
    // Every NAME in record order (the first argument is not used).
    bool GetAllNames(std::wstring unused, std::vector<std::wstring>& names);

private:
    // Positions on the first record of the name; false for a name longer than NAME.
    bool FindName(const std::wstring& name);
    bool ReadValue(const std::wstring& name, std::wstring& value);
    // Sets VALUE of the name's record (appending one when missing) through `assign`.
    template <class Assign> bool WriteValue(const std::wstring& name, Assign assign);
    template <class T, class Convert>
    bool ReadList(const std::wstring& name, std::vector<T>& list, WORD count, T missing, Convert convert);

    std::unique_ptr<LxdTable> m_pTable;
    std::wstring m_tablePath;
};

// One name/value pair.
class LXD_API LxdPreference {
public:
    LxdPreference(const std::wstring& prefName, const std::wstring& prefValue);
    virtual ~LxdPreference();

    std::wstring name;
    std::wstring value;
};

// A first-in, first-out queue of name/value pairs.
class LXD_API LxdPreferencesList {
public:
    LxdPreferencesList();
    LxdPreferencesList(const LxdPreferencesList&) = delete;
    LxdPreferencesList& operator=(const LxdPreferencesList&) = delete;
    // Deletes every pair still queued.
    virtual ~LxdPreferencesList();

    // Queues copies of both at the back; true.
    bool AddPreference(const std::wstring& name, const std::wstring& value);
    // Takes the front pair out; false (arguments unchanged) when the queue is empty.
    bool PopPreference(std::wstring& name, std::wstring& value);

private:
    std::deque<std::unique_ptr<LxdPreference>> m_queue;
};

// The table class of NAME/VALUE tables, filled from "name|kind|value" lines: kind "file" (any
// case) means the value is the text of that file beside the input file; any other kind means
// the value itself. Dumped as "Name\tValue", an empty line and one "NAME\tVALUE" line per record.
class LXD_API LxdPreferencesTable : public LxdLQTable {
public:
    LxdPreferencesTable();
    ~LxdPreferencesTable() override;

    // Also keeps the input file's folder, where "file" values are looked for.
    bool SetInputFile(const std::wstring& path) override;
    // Tag "NAME" on NAME, not unique, case-insensitive.
    void CreateIndex() override;
    // NAME C(40), VALUE M(10) and the tag; created with the general collation, left open.
    bool CreateTable() override;
    // Reads the whole input into the queue, then writes one record per pair, reporting progress.
    bool FillTable() override;

protected:
    bool AddRecord() override;
    bool DumpFieldTitles(std::ofstream& out) override;
    bool DumpRecord(std::ofstream& out) override;
    // Queues the pairs of every input line.
    virtual bool LoadPreferences();

    LxdPreferencesList m_pending;
    std::wstring m_currentName;
    std::wstring m_currentValue;
    std::wstring m_inputFileDir;
};
