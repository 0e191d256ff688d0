#pragma once
// Dump columns of the table classes' text dumps: numbers in their decimal argument form and
// one-byte fields as their decimal value, each as the table layer reads the current record (a
// blank field reads as its 0x20 bytes), followed by a tab or the given end; texts as they are.
#include <fstream>
#include <string>

#include "LxdTable.h"
#include "lxu/numbers.h"
#include "storage/LxdDumpText.h"

namespace lxd {

inline void DumpNumberColumn(std::ofstream& out, LxdTable& table, const char* field, char end = '\t') {
    DWORD value = 0;
    table.GetField(field, value);
    std::wstring text;
    DWordToWstrDec(text, value, true);
    WriteDumpText(out, text);
    out << end;
}

inline void DumpByteColumn(std::ofstream& out, LxdTable& table, const char* field, char end = '\t') {
    unsigned char value = 0;
    table.GetField(field, value);
    std::wstring text;
    BYTEToWstr(text, value);
    WriteDumpText(out, text);
    out << end;
}

// A text field, followed by `end`.
inline void DumpTextColumn(std::ofstream& out, LxdTable& table, const char* field, char end) {
    std::wstring text;
    table.GetField(field, text);
    WriteDumpText(out, text);
    out << end;
}

} // namespace lxd
