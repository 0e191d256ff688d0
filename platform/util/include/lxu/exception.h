#pragma once
// The one exception of the library, raised only for fatal set-up failures and never caught inside.
#include "lxu/export.h"
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

// What went wrong; the codes are fixed, other values may be carried through unchanged.
enum eExceptionType : std::int32_t {
    LXU_EXCEPTION_DVD_MISSING = 6,               // the product DVD is required and was not found
    LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED = 9,    // a table file cannot be opened at all
    LXU_EXCEPTION_MEDIA_QUERY_TABLE_MISSING = 13 // a book has no media query table
};

// An exception of a type and a text (a path, or empty). It keeps its own copy of the text, so the
// caller's string may go away before the exception is caught; copies share that text and never
// throw.
class LXU_API LxuException : public std::exception {
public:
    // `text` may be null: the text is then empty.
    LxuException(eExceptionType type, const std::wstring* text);

    eExceptionType GetType() const noexcept;
    const std::wstring& GetText() const noexcept;
    // "LxuException <type>: <text>" as narrow (code page 1252) text.
    const char* what() const noexcept override;

private:
    struct Payload;
    std::shared_ptr<const Payload> payload_;
};
