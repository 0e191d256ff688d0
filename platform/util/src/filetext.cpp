// Whole files read and written as text or bytes.
#include "lxu/files.h"

#include "fileops.h"
#include "lxu/codepage.h"
#include "lxu/text.h"
#include "rawfile.h"
#include "utf8.h"


using namespace lxu::detail;

namespace {

constexpr char kUtf8Signature[] = "\xEF\xBB\xBF";
// Stands for low byte first, the order in which DecodeText puts its units together.
constexpr char kUtf16Signature[] = "\xFF\xFE";

bool ReadBytes(const std::wstring& path, std::string& bytes, std::uintmax_t limit) {
    bytes.clear();
    return !path.empty() && ReadRegularFile(Existing(path), bytes, limit) == ReadResult::Read;
}

// The first bytes choose the decoding: UTF-8, UTF-16 or, without a signature, PCharToWstring.
// Malformed input does not fail; it is carried over as well as it can be.
std::wstring DecodeText(const std::string& bytes) {
    std::wstring text;
    // Content shorter than the signature simply compares unequal, so empty input is fine here.
    if (bytes.compare(0, 3, kUtf8Signature) == 0) {
        text.reserve(bytes.size());
        for (std::size_t i = 3; i < bytes.size();) {
            char32_t cp = 0;
            if (std::size_t len = Utf8SequenceAt(bytes, i, cp, true)) {
                text.push_back(static_cast<wchar_t>(cp));
                i += len;
            } else {
                // A byte that starts no valid sequence is taken as a code page 1252 character.
                // Moving on by one byte also keeps the loop from standing still.
                text.push_back(lxu::Cp1252ToWide(static_cast<unsigned char>(bytes[i++])));
            }
        }
    } else if (bytes.compare(0, 2, kUtf16Signature) == 0) {
        text.reserve(bytes.size() / 2);
        // A single byte left over at the end is dropped.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            char32_t unit =
                static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
            if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
                const char32_t low = static_cast<unsigned char>(bytes[i + 2]) |
                                     (static_cast<unsigned char>(bytes[i + 3]) << 8);
                if (low >= 0xDC00 && low < 0xE000) {
                    // Joins a surrogate pair into one character: D83D and DE00 give 0x10000 +
                    // 0xF400 + 0x200 = 0x1F600. A high half without a matching low half is kept as
                    // it is, and the next unit is read on its own.
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            }
            text.push_back(static_cast<wchar_t>(unit));
        }
    } else {
        PCharToWstring(text, bytes.data(), bytes.size());
    }
    return text;
}

// Code page 1252 when every character fits and the text does not begin like a signature;
// otherwise UTF-8 behind its signature.
std::string EncodeText(const std::wstring& text) {
    bool fits = true;
    for (wchar_t c : text) {
        // A character fits when it comes back unchanged from the conversion there and back.
        if (lxu::Cp1252ToWide(lxu::WideToCp1252(c)) != c) {
            fits = false;
            break;
        }
    }
    std::string narrow;
    if (fits) {
        narrow = WstringToPChar(text);
        // Text starting with the characters ÿþ would be written as FF FE and read back as UTF-16,
        // so it goes out as UTF-8 instead.
        if (narrow.compare(0, 3, kUtf8Signature) != 0 && narrow.compare(0, 2, kUtf16Signature) != 0)
            return narrow;
    }
    std::string utf8 = kUtf8Signature;
    utf8.reserve(text.size() + 3);
    for (wchar_t c : text) {
        const auto cp = static_cast<char32_t>(c);
        // Values above the Unicode range have no UTF-8 form and become a question mark.
        AppendUtf8(utf8, cp > 0x10FFFF ? U'?' : cp);
    }
    return utf8;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    if (path.empty()) return false;
    const fs::path file = ForWrite(path);
    std::error_code ec;
    if (fs::is_directory(file, ec)) return false;
    CloseTablesBeside(file);
    return ReplaceFileContents(file, bytes);
}

} // namespace

// Leaves `text` as it was when the file cannot be read.
bool ReadFileToWstring(const std::wstring& path, std::wstring& text) {
    std::string bytes;
    if (!ReadBytes(path, bytes, static_cast<std::uintmax_t>(-1))) return false;
    text = DecodeText(bytes);
    return true;
}

// Appends to `text` without clearing it, file by file in sorted order. A file that cannot be read
// is skipped and the call still succeeds.
bool AddFilesOfTypeToWstring(const std::wstring& folder, const std::wstring& extension, std::wstring& text) {
    std::vector<std::wstring> files;
    if (!GetFileList(files, folder, extension, false)) return false;
    for (const auto& file : files) {
        std::wstring content;
        if (!ReadFileToWstring(file, content)) continue;
        text += content;
        AddNewLine(text);
    }
    return true;
}

bool WriteWstringToFile(const std::wstring& path, const std::wstring& text) {
    return WriteBytes(path, EncodeText(text));
}

// Gives 0 for an empty file as well as for a failed read.
DWORD ReadFileIntoString(const std::wstring& path, std::string& bytes, DWORD maxBytes) {
    if (!ReadBytes(path, bytes, maxBytes)) {
        bytes.clear();
        return 0;
    }
    return static_cast<DWORD>(bytes.size());
}

DWORD ReadFileIntoString(const std::wstring& path, std::wstring& text, DWORD maxChars) {
    text.clear();
    std::string bytes;
    // At most four bytes per character behind a signature of three.
    const std::uintmax_t limit =
        maxChars == 0xFFFFFFFF ? static_cast<std::uintmax_t>(-1) : 4ull * maxChars + 3;
    // For 10 characters the limit is 43 bytes. The product is formed in 64 bits, so a large
    // `maxChars` does not wrap around.
    if (!ReadBytes(path, bytes, limit)) return 0;
    text = DecodeText(bytes);
    // Characters can take fewer than four bytes, so 43 bytes of plain text decode to 43 characters
    // and are cut to the 10 asked for.
    if (text.size() > maxChars) text.resize(maxChars);
    return static_cast<DWORD>(text.size());
}

bool WritePCharToFile(const std::wstring& path, const char* data, DWORD length) {
    // A null pointer is accepted only with length 0, which writes an empty file. The length
    // decides what is written, so zero bytes inside the data are kept.
    if (!data && length > 0) return false;
    return WriteBytes(path, std::string(data ? data : "", length));
}
