#pragma once
// The records behind the interface's connection and statement pointers.
#include <sql.h>

#include <cstdint>
#include <vector>

struct LxdSqlConnection {
    SQLHDBC dbc = SQL_NULL_HDBC;
};

struct LxdSqlStatement {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    std::vector<std::int32_t> kinds; // LXD_SQL_INTEGER or LXD_SQL_TEXT per result column
    std::uint32_t textBytes = 0;     // a text column's buffer holds textBytes + 1 (the terminator)
    // The bound column buffers: an integer and a text slot per column, and its length/indicator.
    std::vector<SQLINTEGER> integers;
    std::vector<char> texts;
    std::vector<SQLLEN> indicators;
    bool columnsBound = false;
    // The bound parameters: their values are written in place before each execution.
    std::vector<SQLINTEGER> parameters;
    std::vector<SQLLEN> parameterIndicators;
    bool parametersBound = false;
    bool cursorOpen = false; // executed and not closed since
    bool hasRows = false;    // the current result has columns
};
