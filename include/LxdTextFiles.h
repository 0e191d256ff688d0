#pragma once
// Line-and-field text files of narrow (code page 1252) text: the inputs from which tables and
// preferences are filled, and the files the system writes in the same form. Fields are split at
// a one-character delimiter, "|" unless the caller sets another.
#include "LxdExport.h"
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "lxu/types.h"

// Reads a text file, or a copy of a text held in memory, line by line and hands out the fields of
// the current line. Empty lines are skipped; a line end of CR LF or LF is not part of the line.
class LXD_API LxdInputFile {
public:
    LxdInputFile();
    virtual ~LxdInputFile();
    LxdInputFile(const LxdInputFile&) = delete;
    LxdInputFile& operator=(const LxdInputFile&) = delete;

    // Reads the file at `path`; false when it is missing or cannot be read. Closes any earlier input.
    bool Open(std::wstring path);
    // Reads a copy of `text` up to its terminating zero; false for null. Closes any earlier input.
    bool Open(const char* text);
    // Forgets the file or text.
    void Close();

    // Reads the next line that holds at least one character; false at the end of the input.
    bool NextLine();
    // The current line.
    void GetLine(std::wstring& line);
    // Takes the next field of the current line, trimmed; false (and empty) when none is left.
    bool GetField(std::wstring& field);
    // The next field, left to be taken.
    bool PeekField(std::wstring& field);
    // Takes `count` fields joined by the delimiter and a blank; missing fields join as empty ones.
    bool GetNextFields(WORD count, std::wstring& fields);
    // Takes the rest of the current line, untrimmed.
    bool GetRestOfLine(std::wstring& rest);
    // Replaces the delimiter when `delimiter` is exactly one character; else false.
    bool SetDelimeter(std::wstring& delimiter);

private:
    bool GetField(std::wstring& field, bool advance);
    bool ReadStreamLine(std::string& raw);
    bool ReadTextLine(std::string& raw);

    std::unique_ptr<std::ifstream> m_input;
    std::wstring m_line;
    std::wstring m_delimiter;
    std::size_t m_fieldPos = 0; // std::wstring::npos once only blanks follow a delimiter
    std::size_t m_lineLength = 0;
    std::optional<std::string> m_text;
    std::size_t m_readPos = 0; // start of the next unread line of m_text
};

// Writes a text file field by field; every line ends with CR LF.
class LXD_API LxdOutputFile {
public:
    LxdOutputFile();
    virtual ~LxdOutputFile();
    LxdOutputFile(const LxdOutputFile&) = delete;
    LxdOutputFile& operator=(const LxdOutputFile&) = delete;

    // Creates the file, or empties an existing one; false when it cannot be created.
    bool Open(std::wstring path);
    // Writes into a new temporary file beside `path`; the file at `path` stays as it is until
    // Commit puts the complete text in its place. False when the temporary file cannot be made.
    bool OpenReplacing(std::wstring path);
    // Of a file opened replacing: flushes the text to disk and renames it over the target. False,
    // with the target unchanged and the temporary file removed, when any write failed.
    bool Commit();
    // Writes `value` and the delimiter, or a line end when `last`; false when nothing was written.
    bool SetField(std::wstring& value, bool last);
    // Writes a line end; false when nothing was written.
    bool NextLine();
    // Writes `text` unchanged (each line feed as CR LF), then a line end when `newLine`.
    void AddToFile(std::wstring& text, bool newLine);
    // Replaces the delimiter when `delimiter` is exactly one character; else false.
    bool SetDelimeter(std::wstring& delimiter);
    // Flushes and closes the file; a file opened replacing and not committed is removed.
    void Close();

private:
    bool Write(const std::wstring& text);

    std::unique_ptr<std::ofstream> m_output;
    std::wstring m_delimiter;
    std::wstring m_target;    // of a file opened replacing: the file it replaces on Commit
    std::wstring m_temporary; // and the temporary file written meanwhile
    bool m_failed = false;    // a write did not reach the stream
    std::uint64_t m_lines = 0;
};
