// The packed note count and plain-text position of an article's USERNOTE field.
#include "media/MediaInfoValue.h"

#include "lxu/codepage.h"

namespace {

constexpr std::size_t kPackedLength = 10;
constexpr std::size_t kCountAt = 0, kOffsetAt = 2, kLengthAt = 6;
constexpr WORD kMostNotes = 256;

// Little-endian numbers of `width` bytes.
DWORD ReadNumber(const std::wstring& text, std::size_t first, std::size_t width) {
    // Four bytes hold the widest number, so `width` must not exceed 4.
    BYTE bytes[4] = {};
    MediaInfoValue::GetBytes(text, bytes, width, first);
    DWORD value = 0;
    // Works from the highest byte down: bytes 34 12 (hex) give 0x12 first, then 0x1200 | 0x34 =
    // 0x1234.
    for (std::size_t i = width; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

void WriteNumber(std::wstring& text, DWORD value, std::size_t first, std::size_t width) {
    BYTE bytes[4];
    // The lowest byte goes first: a count of 256 (0x0100) is written as bytes 00 01.
    for (std::size_t i = 0; i < width; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
    MediaInfoValue::PutBytes(text, bytes, width, first);
}

} // namespace

MediaInfoValue::MediaInfoValue(std::wstring& text) { Parse(text); }

bool MediaInfoValue::Parse(std::wstring& text) {
    // The text is kept as given, whatever its length; only Pack brings it to ten characters.
    m_text = text;
    m_numberOfAnnotations = static_cast<WORD>(ReadNumber(text, kCountAt, 2));
    m_offset = ReadNumber(text, kOffsetAt, 4);
    m_length = ReadNumber(text, kLengthAt, 4);
    return true;
}

bool MediaInfoValue::IncrementNumberOfAnnotations() {
    // The count rises before Pack tests it: from 256 it becomes 257, Pack answers false and m_text
    // still holds the former numbers.
    ++m_numberOfAnnotations;
    return Pack();
}

bool MediaInfoValue::DecrementNumberOfAnnotations() {
    // The count is unsigned, so lowering 0 would wrap it to 65535.
    if (m_numberOfAnnotations > 0) --m_numberOfAnnotations;
    return Pack();
}

bool MediaInfoValue::SetPlainTextPosition(DWORD offset, DWORD length) {
    m_offset = offset;
    m_length = length;
    return Pack();
}

DWORD MediaInfoValue::GetPlainTextPosition(std::int32_t* length) const {
    if (length) *length = static_cast<std::int32_t>(m_length);
    return m_offset;
}

bool MediaInfoValue::Pack() {
    if (m_numberOfAnnotations > kMostNotes) return false;
    // The three writes below cover 2 + 4 + 4 characters, so none of these spaces remains.
    m_text.assign(kPackedLength, L' ');
    WriteNumber(m_text, m_numberOfAnnotations, kCountAt, 2);
    WriteNumber(m_text, m_offset, kOffsetAt, 4);
    WriteNumber(m_text, m_length, kLengthAt, 4);
    return true;
}

void MediaInfoValue::GetBytes(const std::wstring& text, BYTE* destination, std::size_t count, std::size_t first) {
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = first + i < text.size() ? lxu::WideToCp1252(text[first + i]) : 0;
}

void MediaInfoValue::PutBytes(std::wstring& text, const BYTE* source, std::size_t count, std::size_t first) {
    // Characters added before `first` are spaces, which read back as byte 32 and not as 0.
    if (text.size() < first + count) text.resize(first + count, L' ');
    for (std::size_t i = 0; i < count; ++i) text[first + i] = lxu::Cp1252ToWide(source[i]);
}
