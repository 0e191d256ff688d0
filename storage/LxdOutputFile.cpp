#include "LxdTextFiles.h"

#include "lxu/codepage.h"
#include "lxu/paths.h"

#include <fstream>

LxdOutputFile::LxdOutputFile() : m_delimiter(L"|") {}

LxdOutputFile::~LxdOutputFile() = default;

bool LxdOutputFile::Open(std::wstring path) {
    Close();
    // Binary, so that the line ends written are exactly the CR LF pairs of Write.
    auto output = std::make_unique<std::ofstream>(lxu::ToOsPath(lxu::ResolvePathPrefix(path)),
                                                  std::ios::out | std::ios::trunc | std::ios::binary);
    if (!output->is_open()) return false;
    m_output = std::move(output);
    return true;
}

// Writes the text as narrow text with every line feed as CR LF; false when it did not reach the stream.
bool LxdOutputFile::Write(const std::wstring& text) {
    if (!m_output) return false;
    const std::string narrow = WstringToPChar(text);
    std::string out;
    out.reserve(narrow.size() + 2);
    for (char c : narrow) {
        if (c == '\n') out += '\r';
        out += c;
    }
    m_output->write(out.data(), static_cast<std::streamsize>(out.size()));
    return m_output->good();
}

bool LxdOutputFile::SetField(std::wstring& value, bool last) {
    return Write(value + (last ? L"\n" : m_delimiter));
}

bool LxdOutputFile::NextLine() {
    return Write(L"\n");
}

void LxdOutputFile::AddToFile(std::wstring& text, bool newLine) {
    Write(text);
    if (newLine) Write(L"\n");
}

bool LxdOutputFile::SetDelimeter(std::wstring& delimiter) {
    if (delimiter.size() != 1) return false;
    m_delimiter = delimiter;
    return true;
}

void LxdOutputFile::Close() {
    m_output.reset();
}
