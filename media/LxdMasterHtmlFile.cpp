// Articles read from the master HTML files of a book's input.
#include "media/LxdMasterHtmlFile.h"

#include "LxdLayoutConstants.h"
#include "LxdTextFiles.h"

#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"

// Walks through a list of input files and cuts their lines into article texts at the marker lines.
// Init fills the list, OpenNextFile steps m_fileIndex forward and hands the name to OpenFile, and
// IsArticle and ReadArticle then work on the current line of m_input. ReadArticle stops on a
// marker instead of passing it, so that one line ends an article and also identifies the next.
LxdMasterHtmlFile::LxdMasterHtmlFile() : m_marker(L"<!Article=") {}

LxdMasterHtmlFile::~LxdMasterHtmlFile() = default;

void LxdMasterHtmlFile::SetFolder(std::wstring folder) { m_folder = std::move(folder); }

bool LxdMasterHtmlFile::Init(std::wstring folder) {
    SetFolder(std::move(folder));
    LxdInputFile list;
    if (!list.Open(m_folder + GetDirSeparator() + GetConstStrFileListName())) return false;
    while (list.NextLine()) {
        std::wstring name;
        list.GetLine(name);
        m_fileList.push_back(name);
    }
    return true;
}

bool LxdMasterHtmlFile::OpenNextFile() {
    // The index starts at -1, so the first call opens entry 0; with two names, the third call
    // finds 2 >= 2 and returns false.
    if (m_fileIndex + 1 >= static_cast<int>(m_fileList.size())) return false;
    ++m_fileIndex;
    return OpenFile(m_fileList[static_cast<std::size_t>(m_fileIndex)]);
}

bool LxdMasterHtmlFile::OpenFile(std::wstring name) {
    const std::wstring path = FileExists(name, false) ? name : m_folder + GetDirSeparator() + name;
    if (m_input)
        m_input->Close();
    else
        m_input = std::make_unique<LxdInputFile>();
    // Whatever was open is gone: until a line of the new file is read, there is nothing to read.
    m_endOfFile = true;
    if (!m_input->Open(path)) return false;
    if (m_input->NextLine()) m_endOfFile = false;
    return true;
}

bool LxdMasterHtmlFile::IsMarkerLine() {
    if (!m_input) return false;
    std::wstring line;
    m_input->GetLine(line);
    return line.find(m_marker) != std::wstring::npos;
}

DWORD LxdMasterHtmlFile::GetArticleID() {
    if (!m_input) return 0;
    std::wstring line;
    m_input->GetLine(line);
    if (line.size() <= m_marker.size()) return 0;
    const std::size_t end = line.find(L'>');
    // The marker has ten characters, so for id 123 the closing bracket stands at 13 and the count
    // is 3. Without a bracket after the marker, the rest of the line is taken.
    const std::size_t count = end == std::wstring::npos || end < m_marker.size() ? std::wstring::npos
                                                                                  : end - m_marker.size();
    return WstrToDWORD(line.substr(m_marker.size(), count));
}

bool LxdMasterHtmlFile::IsArticle(DWORD id) {
    // A text line is never an article's start, whatever digits it holds where an id would stand.
    return IsMarkerLine() && GetArticleID() == id;
}

std::wstring LxdMasterHtmlFile::ReadArticle() {
    std::wstring text;
    if (!m_input) return text;
    for (;;) {
        // The first step leaves the article's own marker line. At the end of the file the text
        // gathered so far is still returned.
        if (!m_input->NextLine()) {
            m_endOfFile = true;
            break;
        }
        if (IsMarkerLine()) break;
        std::wstring line;
        m_input->GetLine(line);
        text += line;
        text += L"\r\n";
    }
    return text;
}
