#pragma once
// The packed note count and plain-text position of an article, as its tree record's text field
// USERNOTE keeps them.
//
// The stored text is ten characters, each standing for one byte; the numbers are little-endian:
//   characters 0-1  note count (unsigned 16-bit, at most 256)
//   characters 2-5  offset of the article's text in the plain-text buffer (unsigned 32-bit)
//   characters 6-9  length of the article's plain text (unsigned 32-bit)
// Missing characters read as 0 bytes, so an empty text is 0, 0, 0. A byte is held as the
// character that code page 1252 gives it, not as the character of the same number: the table
// layer stores text through that code page, and only so does every byte 0x80-0x9F reach the file
// as itself and come back unchanged. Below 0x80 the two agree.
#include "lxu/types.h"

#include <cstddef>
#include <cstdint>
#include <string>

class MediaInfoValue {
public:
    explicit MediaInfoValue(std::wstring& text);

    // Keeps a copy of the text and reads the three numbers from it. Always true.
    bool Parse(std::wstring& text);
    // One note more (or fewer, never below 0), then packs; false when the count no longer packs.
    bool IncrementNumberOfAnnotations();
    bool DecrementNumberOfAnnotations();
    // Keeps the position and packs; false when the count does not pack.
    bool SetPlainTextPosition(DWORD offset, DWORD length);
    // The offset; the length goes through the pointer when one is given.
    DWORD GetPlainTextPosition(std::int32_t* length) const;
    // Rewrites the text from the numbers; a count above 256 leaves the text as it was (false).
    bool Pack();

    // Byte i of `destination` is the byte of character first + i of the text, 0 past its end.
    static void GetBytes(const std::wstring& text, BYTE* destination, std::size_t count, std::size_t first);
    // Character first + i of the text stands for byte i of `source`; a short text is lengthened.
    static void PutBytes(std::wstring& text, const BYTE* source, std::size_t count, std::size_t first);

    // Read by the callers directly.
    std::wstring m_text;
    WORD m_numberOfAnnotations = 0;
    DWORD m_length = 0;
    DWORD m_offset = 0;
};
