#include "LxdTextFiles.h"

#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/text.h"

#include <fstream>

LxdInputFile::LxdInputFile() : m_delimiter(L"|") {}

LxdInputFile::~LxdInputFile() = default;

bool LxdInputFile::Open(std::wstring path) {
    // A reader opened again must not keep reading the earlier input.
    Close();
    if (!FileExists(path, true)) return false;
    auto input = std::make_unique<std::ifstream>(lxu::ToOsPath(lxu::ResolvePath(path)),
                                                 std::ios::in | std::ios::binary);
    if (!input->is_open()) return false;
    m_input = std::move(input);
    return true;
}

bool LxdInputFile::Open(const char* text) {
    Close();
    if (text == nullptr) return false;
    m_text.emplace(text);
    m_readPos = 0;
    return true;
}

void LxdInputFile::Close() {
    m_input.reset();
    m_text.reset();
    m_readPos = 0;
}

// One line of the stream without its line feed, however long; false at the end or when the
// stream failed.
bool LxdInputFile::ReadStreamLine(std::string& raw) {
    return static_cast<bool>(std::getline(*m_input, raw));
}

// One line of the text buffer without its line end; false at the end of the text.
bool LxdInputFile::ReadTextLine(std::string& raw) {
    const std::string& text = *m_text;
    if (m_readPos >= text.size()) return false;
    std::size_t end = text.find('\n', m_readPos);
    if (end == std::string::npos) end = text.size();
    raw.assign(text, m_readPos, end - m_readPos);
    m_readPos = end < text.size() ? end + 1 : end;
    return true;
}

bool LxdInputFile::NextLine() {
    m_line.clear();
    m_fieldPos = 0;
    m_lineLength = 0;
    std::string raw;
    for (;;) {
        bool got = m_input ? ReadStreamLine(raw) : m_text ? ReadTextLine(raw) : false;
        if (!got) return false;
        // Windows text files end their lines with CR LF.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (!raw.empty()) break;
    }
    PCharToWstring(m_line, raw.data(), raw.size());
    m_lineLength = m_line.size();
    return true;
}

void LxdInputFile::GetLine(std::wstring& line) {
    line = m_line;
}

bool LxdInputFile::GetField(std::wstring& field) {
    return GetField(field, true);
}

bool LxdInputFile::PeekField(std::wstring& field) {
    return GetField(field, false);
}

bool LxdInputFile::GetField(std::wstring& field, bool advance) {
    const std::size_t saved = m_fieldPos;
    if (m_fieldPos >= m_lineLength) {
        field.clear();
        return false;
    }
    const std::size_t start = m_fieldPos;
    const std::size_t d = m_line.find(m_delimiter, start);
    if (d != std::wstring::npos) {
        field.assign(m_line, start, d - start);
        // Blanks after a delimiter start no field; only blanks left means no field is left.
        m_fieldPos = m_line.find_first_not_of(L' ', d + m_delimiter.size());
    } else {
        field.assign(m_line, start);
        m_fieldPos = m_lineLength;
    }
    Crop(field);
    if (!advance) m_fieldPos = saved;
    return true;
}

bool LxdInputFile::GetNextFields(WORD count, std::wstring& fields) {
    fields.clear();
    if (count == 0) return true;
    std::wstring field;
    GetField(field);
    fields = field;
    for (WORD i = 1; i < count; ++i) {
        GetField(field);
        fields += m_delimiter;
        fields += L' ';
        fields += field;
    }
    return true;
}

bool LxdInputFile::GetRestOfLine(std::wstring& rest) {
    rest.clear();
    if (m_fieldPos != std::wstring::npos && m_fieldPos < m_lineLength) rest.assign(m_line, m_fieldPos);
    m_fieldPos = m_lineLength;
    return true;
}

bool LxdInputFile::SetDelimeter(std::wstring& delimiter) {
    if (delimiter.size() != 1) return false;
    m_delimiter = delimiter;
    return true;
}
