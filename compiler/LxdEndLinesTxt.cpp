// The file "EndLines.txt".
#include "LxdEndLinesTxt.h"

#include "LxdTextFiles.h"
#include "library/LxdInputLine.h"

namespace {

const std::wstring& FileName() {
    static const std::wstring name(L"EndLines.txt");
    return name;
}

// Fields 3 to 16 of the copyright page's line: kept as read, in front of the title.
constexpr unsigned kFurtherFields = 14;

} // namespace

LxdEndLinesTxt::LxdEndLinesTxt() = default;
LxdEndLinesTxt::~LxdEndLinesTxt() = default;

void LxdEndLinesTxt::SetDir(const std::wstring& folder) {
    m_folder = folder;
    m_path = lxd::InputFilePath(folder, FileName());
}

std::wstring LxdEndLinesTxt::GetInputFileName() const { return m_path; }

bool LxdEndLinesTxt::ReadFile() {
    LxdInputFile input;
    if (m_path.empty() || !input.Open(m_path) || !input.NextLine()) return false;
    std::wstring level, further;
    input.GetField(level);
    input.GetField(m_copyrightNum);
    input.GetNextFields(kFurtherFields, further);
    m_lineHead = level + L"| " + m_copyrightNum + L"| " + further;
    input.GetField(m_copyrightTitle);

    if (!input.NextLine()) return false;
    std::wstring skipped;
    input.GetField(skipped);
    input.GetField(m_overviewNum);
    input.GetLine(m_closingText);
    // Line feeds alone: the writer ends each line with CR LF.
    for (std::wstring line; input.NextLine();) {
        input.GetLine(line);
        m_closingText += L'\n';
        m_closingText += line;
    }
    return true;
}

bool LxdEndLinesTxt::WriteFile() {
    if (m_path.empty()) return false;
    LxdOutputFile output;
    if (!output.OpenReplacing(m_path)) return false;
    // A title holding a line end would split the line; it is written as one field.
    std::wstring first = m_lineHead + L" |" + lxd::AsInputFields(m_copyrightTitle);
    output.AddToFile(first, true);
    output.AddToFile(m_closingText, true);
    return output.Commit();
}

std::wstring LxdEndLinesTxt::GetCopyrightPageTitle() const { return m_copyrightTitle; }

void LxdEndLinesTxt::SetCopyrightPageTitle(const std::wstring& title) {
    m_copyrightTitle = title;
    m_changed = true;
}

bool LxdEndLinesTxt::IsDataChanged() const { return m_changed; }
std::wstring LxdEndLinesTxt::GetCopyrightNum() const { return m_copyrightNum; }
std::wstring LxdEndLinesTxt::GetOverviewNum() const { return m_overviewNum; }
