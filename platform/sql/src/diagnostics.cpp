// Reading and masking the driver's diagnostic records.
#include "diagnostics.h"

#include <sqlext.h>

#include <cstring>

#include "secret_mask.h"

namespace lxsql {

namespace {

constexpr SQLSMALLINT kMaxRecords = 8;

// `text` into the record's buffer, cut before a UTF-8 sequence that does not fit.
void CopyText(LxdSqlDiagnostic* out, std::string_view text) {
    // One byte is kept for the terminator. When the first byte left out is a continuation byte
    // (10xxxxxx), the cut falls inside a character, so it moves back to that character's lead
    // byte, which is then left out as well.
    std::size_t n = std::min(text.size(), sizeof(out->text) - 1);
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(out->text, text.data(), n);
    out->text[n] = '\0';
}

} // namespace

void ReadDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle, LxdSqlDiagnostic* out,
                    const std::vector<std::string>& secrets, std::string_view connectionString) {
    if (!out) return;
    std::memset(out, 0, sizeof(*out));
    std::string joined;
    // Records are numbered from 1, and the first call that yields none ends the loop. A message
    // cut to the buffer still counts as success and is kept.
    for (SQLSMALLINT record = 1; record <= kMaxRecords; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRec(handleType, handle, record, state, &native, message, sizeof(message), &length);
        if (!SQL_SUCCEEDED(rc)) break;
        if (record == 1) {
            std::memcpy(out->state, state, sizeof(out->state) - 1);
            out->native = native;
        }
        if (!joined.empty()) joined += "; ";
        joined += reinterpret_cast<const char*>(message);
    }
    // With no record to read, the state falls back to the general error; the record was zeroed
    // above, so the five characters stay terminated.
    if (out->state[0] == '\0') std::memcpy(out->state, "HY000", 5);
    // Masking comes before cutting: a password cut in half at the end of the buffer would no
    // longer match and would stay readable.
    CopyText(out, Masked(std::move(joined), secrets, connectionString));
}

void SetDiagnostic(LxdSqlDiagnostic* out, const char* state, std::string_view text) {
    if (!out) return;
    std::memset(out, 0, sizeof(*out));
    std::strncpy(out->state, state, sizeof(out->state) - 1);
    CopyText(out, text);
}

} // namespace lxsql
