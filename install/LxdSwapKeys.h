#pragma once
// Seeks of the disk-swap plan by ISBN. The ISBN tags hold the field's width, and a seek finds the
// first key that begins with the text sought: the text is padded with blanks to the width, so
// that "01" finds "01" alone, never "0123".
#include <string>

namespace lxd::swap {

// ISBN is 30 characters wide in the swap tables and the "library" table alike.
inline constexpr std::size_t kIsbnWidth = 30;

// The ISBN as its key on an ISBN tag; false when it is longer than the field, when no row can
// hold it.
inline bool IsbnKey(const std::wstring& isbn, std::wstring& key) {
    if (isbn.size() > kIsbnWidth) return false;
    key = isbn;
    key.append(kIsbnWidth - isbn.size(), L' ');
    return true;
}

} // namespace lxd::swap
