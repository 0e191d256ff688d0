// The rewrite of a native book's outline "Tree.txt" after its first line or its closing lines
// changed.
//
// The new text goes to a temporary file beside "Tree.txt" and replaces it only once every line
// was written: a rewrite that fails or stops part way leaves the old "Tree.txt" whole. A first
// line or closing lines whose source file cannot be read keep the lines "Tree.txt" had.
#include "LxdLQMetaData.h"

#include "LxdEndLinesTxt.h"
#include "LxdLineOneTxt.h"
#include "LxdTextFiles.h"
#include "lxu/paths.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace {

// The lines of a line file (up to `most`); none when it cannot be read or holds no line.
std::optional<std::vector<std::wstring>> LinesOf(const std::wstring& path, std::size_t most) {
    LxdInputFile input;
    if (!input.Open(path)) return std::nullopt;
    std::vector<std::wstring> lines;
    std::wstring line;
    while (lines.size() < most && input.NextLine()) {
        input.GetLine(line);
        lines.push_back(line);
    }
    if (lines.empty()) return std::nullopt;
    return lines;
}

// The next line of the input; an empty one at its end.
std::wstring NextLineOf(LxdInputFile& input) {
    std::wstring line;
    if (input.NextLine()) input.GetLine(line);
    return line;
}

} // namespace

bool LxdLQMetaData::UpdateTree(bool withEndLines) {
    if (m_inputDir.empty()) return false;
    std::wstring path = m_inputDir;
    AddDirSeparator(path);
    path += L"Tree.txt";
    LxdInputFile tree;
    if (!tree.Open(path)) return false;

    std::optional<std::vector<std::wstring>> firstLine, closingLines;
    if (m_lineOne && m_lineOne->IsDataChanged()) firstLine = LinesOf(m_lineOne->GetInputFileName(), 1);
    if (withEndLines && m_endLines && m_endLines->IsDataChanged())
        closingLines = LinesOf(m_endLines->GetInputFileName(), SIZE_MAX);

    LxdOutputFile out;
    if (!out.OpenReplacing(path)) return false;
    if (firstLine) {
        out.AddToFile(firstLine->front(), true);
        tree.NextLine(); // the old first line
    }
    // The two last lines are held back until the end shows they are the closing ones.
    std::deque<std::wstring> held{NextLineOf(tree), NextLineOf(tree)};
    std::wstring line;
    while (tree.NextLine()) {
        tree.GetLine(line);
        out.AddToFile(held.front(), true);
        held.pop_front();
        held.push_back(line);
    }
    tree.Close();
    for (std::wstring& closing : closingLines ? *closingLines : std::vector<std::wstring>(held.begin(), held.end()))
        out.AddToFile(closing, true);
    return out.Commit();
}
