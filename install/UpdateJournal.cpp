// The journal as UTF-8 text: a version line, one "key value" line per field (a list of paths as
// one line per path, a list of ids as one line of decimal numbers), and an end line with a
// checksum of every byte before it, so that a file cut short or damaged is never read as whole.
#include "UpdateJournal.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "LxdLayoutConstants.h"
#include "UpdateDurableFiles.h"
#include "lxu/paths.h"
#include "lxu/utf8_text.h"

namespace lxd::update {

namespace fs = std::filesystem;

namespace {

// Changing this text makes every journal already on disk unreadable, since Deserialise compares it
// exactly. Its sizeof counts the closing NUL, which Deserialise uses as the room for the newline:
// 20 characters plus one is 21.
constexpr char kVersionLine[] = "lxd update journal 1";
constexpr char kEndKey[] = "end";

// FNV-1a, 64 bits.
std::uint64_t Checksum(const std::string& bytes) {
    // The hash works on unsigned bytes, so the result does not depend on whether char is signed on
    // the platform. It detects damage, and the multiplication wraps modulo 2^64 by design.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the NUL. The zero padding keeps the end line at a fixed length, which
    // lets Deserialise find it by counting back from the end of the file.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A text as one line of UTF-8: "\" is doubled, and a character that a line or UTF-8 cannot hold
// (a control character, a surrogate, a value past U+10FFFF) is written "\{hex}".
std::string Escape(const std::wstring& text) {
    std::wstring escaped;
    for (wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        // Doubling the backslash keeps a text that really contains "\{a}" apart from an escaped
        // newline, which is written as that same "\{a}".
        if (c == L'\\') {
            escaped += L"\\\\";
        } else if (code < 0x20 || code == 0x7F || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            // The longest escape, a backslash, two braces and eight hex digits, takes 11
            // characters and the NUL, so 16 is enough.
            wchar_t hex[16];
            std::swprintf(hex, 16, L"\\{%x}", code);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return lxu::WideToUtf8(escaped);
}

// Inverse of Escape. On failure `text` may hold the part decoded so far, so callers must go by the
// result.
bool Unescape(const std::string& line, std::wstring& text) {
    const std::wstring wide = lxu::Utf8ToWide(line);
    // The round trip gives back the same bytes only if the conversion lost or replaced nothing.
    if (lxu::WideToUtf8(wide) != line) return false; // not valid UTF-8
    text.clear();
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] != L'\\') {
            text += wide[i];
        } else if (i + 1 < wide.size() && wide[i + 1] == L'\\') {
            text += L'\\';
            ++i;
        } else if (i + 1 < wide.size() && wide[i + 1] == L'{') {
            const std::size_t close = wide.find(L'}', i + 2);
            // Refuses an unclosed brace, an empty "\{}" and more than eight digits, the most that
            // fit the 32 bits of `code`.
            if (close == std::wstring::npos || close == i + 2 || close - i - 2 > 8) return false;
            std::uint32_t code = 0;
            for (std::size_t k = i + 2; k < close; ++k) {
                const wchar_t h = wide[k];
                // Only lower-case digits are accepted, as "%x" writes them. "\{1f}" gives 1, then
                // 1 * 16 + 15 = 31.
                const int digit = h >= L'0' && h <= L'9' ? h - L'0' : h >= L'a' && h <= L'f' ? h - L'a' + 10 : -1;
                if (digit < 0) return false;
                code = code * 16 + std::uint32_t(digit);
            }
            text += static_cast<wchar_t>(code);
            // Stands on the closing brace; the loop's own step then moves past it.
            i = close;
        } else {
            return false;
        }
    }
    return true;
}

class Writer {
public:
    // A value must not contain a newline, because Reader splits on it; texts therefore come
    // through Escape first.
    void Line(const char* key, const std::string& value) { m_text += std::string(key) + " " + value + "\n"; }
    void Text(const char* key, const std::wstring& value) { Line(key, Escape(value)); }
    void Texts(const char* key, const std::vector<std::wstring>& values) {
        // An empty list leaves no line at all, which Reader::Texts reads back as an empty list.
        for (const std::wstring& value : values) Text(key, value);
    }
    void Flagged(const char* key, const bool& flag, const std::wstring& value) {
        Line(key, std::string(flag ? "1 " : "0 ") + Escape(value));
    }
    void State(const char* key, const UpdateJournal::State& state) {
        Line(key, state == UpdateJournal::State::Committed ? "committed" : "applying");
    }
    void Number(const char* key, const std::int32_t& number) { Line(key, std::to_string(number)); }
    void Ids(const char* key, const std::vector<DWORD>& ids) {
        std::string value;
        // The ids 5 and 12 become "5 12". An empty list still writes its key and a blank, because
        // Reader::Ids expects the line to be there.
        for (DWORD id : ids) value += (value.empty() ? "" : " ") + std::to_string(id);
        Line(key, value);
    }
    std::string Finish() {
        // The checksum is taken before the end line is appended, so it covers the version line and
        // all fields but not itself.
        m_text += std::string(kEndKey) + " " + Hex(Checksum(m_text)) + "\n";
        // The text is moved out, so a Writer can be finished only once.
        return std::move(m_text);
    }

    std::string m_text = std::string(kVersionLine) + "\n";
};

// Reads the lines a Writer wrote, in the same order; every call fails once one did.
class Reader {
public:
    explicit Reader(const std::string& body) {
        std::size_t start = 0;
        for (std::size_t end; (end = body.find('\n', start)) != std::string::npos; start = end + 1)
            m_lines.push_back(body.substr(start, end - start));
    }
    bool Next(const char* key) const {
        // The blank is compared along with the key, so a key that merely begins with `key` does
        // not match. Nothing is consumed here.
        return m_at < m_lines.size() && m_lines[m_at].compare(0, std::string(key).size() + 1, std::string(key) + " ") == 0;
    }
    bool Value(const char* key, std::string& value) {
        // A missing or misplaced key clears m_ok, and since Value returns m_ok, later fields fail
        // too even if their own lines match.
        if (!Next(key)) return m_ok = false;
        value = m_lines[m_at++].substr(std::string(key).size() + 1);
        return m_ok;
    }
    bool Text(const char* key, std::wstring& text) {
        std::string value;
        return Value(key, value) && (m_ok = Unescape(value, text));
    }
    void Texts(const char* key, std::vector<std::wstring>& texts) {
        texts.clear();
        while (m_ok && Next(key)) Text(key, texts.emplace_back());
    }
    bool Flagged(const char* key, bool& flag, std::wstring& text) {
        std::string value;
        // The shortest valid value is "0 ", a cleared flag with an empty text.
        if (!Value(key, value) || value.size() < 2 || (value[0] != '0' && value[0] != '1') || value[1] != ' ')
            return m_ok = false;
        flag = value[0] == '1';
        return m_ok = Unescape(value.substr(2), text);
    }
    template <typename Number>
    bool Parse(const std::string& text, Number& number) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be consumed, so "12x" fails, as does a number too large for the
        // type, such as 4294967296 for a 32-bit id.
        return m_ok = error == std::errc() && end == text.data() + text.size() && !text.empty() && text[0] != '+';
    }
    bool Ids(const char* key, std::vector<DWORD>& ids) {
        std::string value;
        ids.clear();
        if (!Value(key, value)) return false;
        for (std::size_t start = 0; m_ok && start < value.size();) {
            std::size_t end = value.find(' ', start);
            if (end == std::string::npos) end = value.size();
            Parse(value.substr(start, end - start), ids.emplace_back());
            start = end + 1;
            // In "5 " the blank is at 1 and the size is 2, so the loop would end without noticing
            // it. Doubled or leading blanks fail in Parse as empty numbers.
            if (end + 1 == value.size()) m_ok = false; // a trailing blank
        }
        return m_ok;
    }
    void State(const char* key, UpdateJournal::State& state) {
        std::string value;
        if (!Value(key, value)) return;
        if (value == "committed")
            state = UpdateJournal::State::Committed;
        else if (value == "applying")
            state = UpdateJournal::State::Applying;
        else
            m_ok = false;
    }
    void Number(const char* key, std::int32_t& number) {
        std::string value;
        if (Value(key, value)) Parse(value, number);
    }
    // Lines left over count as failure, so an unknown field at the end is not silently dropped.
    bool AtEnd() const { return m_ok && m_at == m_lines.size(); }

    bool m_ok = true;

private:
    std::vector<std::string> m_lines;
    std::size_t m_at = 0;
};

// The fields in the order they stand in the file, for the writer and the reader alike.
template <typename Io, typename Journal>
void Fields(Io& io, Journal& journal) {
    // Order and keys are the file format: changing either makes existing journals fail to read. A
    // field not listed here is lost on writing. Neighbouring lists need different keys, since a
    // list ends where its key stops.
    io.State("state", journal.state);
    io.Text("packet", journal.packet);
    io.Number("previous-status", journal.previousStatus);
    io.Texts("saved", journal.savedTables);
    io.Texts("absent", journal.absentTables);
    auto& work = journal.work;
    io.Flagged("row-name", work.setRowName, work.rowName);
    io.Flagged("row-template", work.setRowTemplate, work.rowTemplate);
    io.Text("template", work.templateName);
    io.Ids("briefcase", work.briefcaseIds);
    io.Texts("external", work.externalFiles);
    io.Ids("deleted", work.deletedIds);
    io.Ids("added", work.addedIds);
    io.Ids("updated", work.updatedIds);
}

std::string Serialise(const UpdateJournal& journal) {
    Writer out;
    Fields(out, journal);
    return out.Finish();
}

bool Deserialise(const std::string& bytes, UpdateJournal& journal) {
    // The end line closes the file: "end " + 16 hexadecimal digits + "\n".
    const std::size_t endLine = sizeof kEndKey + 16 + 1;
    // The size check also keeps the subtraction below from wrapping around.
    if (bytes.size() < endLine + sizeof kVersionLine || bytes.back() != '\n') return false;
    const std::size_t bodySize = bytes.size() - endLine;
    const std::string body = bytes.substr(0, bodySize);
    if (bytes.compare(bodySize, endLine, std::string(kEndKey) + " " + Hex(Checksum(body)) + "\n") != 0) return false;
    if (body.compare(0, sizeof kVersionLine, std::string(kVersionLine) + "\n") != 0) return false;

    Reader in(body.substr(sizeof kVersionLine));
    // Fields are read into a fresh journal, so the caller's is untouched on failure.
    UpdateJournal read;
    Fields(in, read);
    if (!in.AtEnd()) return false;
    journal = std::move(read);
    return true;
}

std::wstring InUpdateFolder(const std::wstring& bookPath, const wchar_t* name) {
    return JoinPath(JoinPath(bookPath, GetConstStrUpdateDir()), name);
}

// Makes the book's "Update" folder when missing, durably.
bool EnsureUpdateFolder(const std::wstring& bookPath) {
    const fs::path book = OsPath(bookPath);
    const fs::path update = OsPath(JoinPath(bookPath, GetConstStrUpdateDir()));
    std::error_code error;
    // The status is taken without following links, so a link named like the folder does not pass
    // for it.
    if (fs::is_directory(fs::symlink_status(update, error))) return true;
    // Only the last level is created, so the book folder must exist already. Syncing it makes the
    // new entry last.
    return fs::create_directory(update, error) && SyncEntry(book);
}

} // namespace

std::wstring JournalPath(const std::wstring& bookPath) { return InUpdateFolder(bookPath, L"journal"); }
std::wstring SaveFolderPath(const std::wstring& bookPath) { return InUpdateFolder(bookPath, L"save"); }
std::wstring IndexMarkerPath(const std::wstring& bookPath) { return InUpdateFolder(bookPath, L"index-pending"); }

bool WriteJournal(const std::wstring& bookPath, const UpdateJournal& journal) {
    return !bookPath.empty() && EnsureUpdateFolder(bookPath) &&
           WriteFileDurably(OsPath(JournalPath(bookPath)), Serialise(journal));
}

bool ReadJournal(const std::wstring& bookPath, UpdateJournal& journal) {
    if (bookPath.empty()) return false;
    std::ifstream file(OsPath(JournalPath(bookPath)), std::ios::binary);
    if (!file) return false;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A missing journal and a damaged one both give false; the caller cannot tell them apart here.
    return !file.bad() && Deserialise(bytes, journal);
}

bool DeleteJournal(const std::wstring& bookPath) {
    if (bookPath.empty()) return false;
    const fs::path journal = OsPath(JournalPath(bookPath));
    fs::path temporary = journal;
    temporary += ".part";
    // The result is kept aside so that the temporary file is removed even when removing the
    // journal failed.
    const bool gone = RemoveDurably(journal);
    return RemoveDurably(temporary) && gone;
}

bool SetIndexMarker(const std::wstring& bookPath) {
    // The marker is an empty file; its presence alone carries the information, so setting it twice
    // is harmless.
    return !bookPath.empty() && EnsureUpdateFolder(bookPath) && WriteFileDurably(OsPath(IndexMarkerPath(bookPath)), "");
}

bool HasIndexMarker(const std::wstring& bookPath) {
    std::error_code error;
    return !bookPath.empty() && fs::is_regular_file(OsPath(IndexMarkerPath(bookPath)), error);
}

bool ClearIndexMarker(const std::wstring& bookPath) {
    return !bookPath.empty() && RemoveDurably(OsPath(IndexMarkerPath(bookPath)));
}

} // namespace lxd::update
