#pragma once
// The library table "updschedl": the outcomes of book updates, one row per book and outcome as
// the host writes them, read back in the order of book name and then of writing.
#include <cstdint>
#include <memory>
#include <string>

#include "LxdExport.h"

class LxdLibrary;
class LxdTable;

// Holds its own table object of the table layer (it is not one of the library's table classes).
// CreateTable or OpenTable opens the table; SetStatus appends, GetFirstRecord/GetNextRecord walk
// the tag NAMESEQ (NAME + REPORTSEQ, unique). Every row takes the next value of a report counter
// that the whole process shares: 1 for the first row after CreateTable, wrapping from 255 to 0.
// A row whose name and counter repeat an earlier row's is stored but, the tag being unique, left
// out of the walk. Failures are reported as false; nothing sends a message.
class LXD_API LxdUpdateSchedulingTable {
public:
    // The table lies in the library's data folder; nothing is opened yet. Without a library
    // there is no path and every operation fails.
    explicit LxdUpdateSchedulingTable(LxdLibrary* library);
    virtual ~LxdUpdateSchedulingTable();
    LxdUpdateSchedulingTable(const LxdUpdateSchedulingTable&) = delete;
    LxdUpdateSchedulingTable& operator=(const LxdUpdateSchedulingTable&) = delete;

    // Whether the table's data file exists.
    bool TableExists();
    // A new, empty table (replacing one on disk), left open; the report counter restarts at 0.
    bool CreateTable();
    // Opens the existing table; the report counter goes on. A table that cannot be opened at
    // all raises LxuException type 9, as the table layer does.
    bool OpenTable();
    // True when no table is open or the open table has no record.
    bool IsTableEmpty();
    // Closes the table and deletes its files; true when none of them is left.
    bool DeleteTable();

    // Appends one row with the next report sequence number; false when no table is open, the
    // name is wider than its field, or a field or the append fails.
    bool SetStatus(const std::wstring& name, const std::uint8_t& updateStatus, const std::uint8_t& succeeded,
                   const std::wstring& isbn, std::uint32_t count);
    // The first / next row in name and sequence order. Name and ISBN are emptied first; false
    // without an open table, on an empty table and past the last row.
    bool GetFirstRecord(std::wstring& name, std::uint8_t& updateStatus, std::uint8_t& succeeded, std::wstring& isbn,
                        std::uint32_t& count);
    bool GetNextRecord(std::wstring& name, std::uint8_t& updateStatus, std::uint8_t& succeeded, std::wstring& isbn,
                       std::uint32_t& count);

protected:
    // Declares the tag NAMESEQ on the new table object.
    void CreateIndex();
    // The current row's fields (the sequence number is not given); false at the first field
    // that cannot be read.
    bool GetRecord(std::wstring& name, std::uint8_t& updateStatus, std::uint8_t& succeeded, std::wstring& isbn,
                   std::uint32_t& count);

private:
    // A new table object in place of the old one; false when none can be made.
    bool NewTableObject();

    std::wstring m_path;   // the data folder + "updschedl", without extension
    std::wstring m_folder; // the data folder, with its closing separator
    std::unique_ptr<LxdTable> m_pTable;
};
