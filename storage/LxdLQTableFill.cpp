// Filling a table from its text file and dumping it to a text file.
#include "LxdLQTable.h"

#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgCancelled{155};
constexpr eContextProgressIndicator kFillStarts{7};
constexpr eContextProgressIndicator kFillStep{0};

} // namespace

bool LxdLQTable::FillTable() {
    if (!m_pInputFile || !m_pTable || !m_pTable->IsTableOpen()) return false;
    Progress(0, 0, kFillStarts);
    DWORD line = 1;
    while (m_pInputFile->NextLine()) {
        if (!Progress(line, 0, kFillStep)) {
            SendMsg(kMsgCancelled, nullptr, nullptr, nullptr);
            m_pInputFile->Close();
            return false;
        }
        m_pTable->StartAppend();
        m_pTable->Blank();
        AddRecord(); // every line gets its record, whatever the subclass made of it
        m_pTable->Append();
        ++line;
    }
    Progress(line, line, kFillStep);
    m_pInputFile->Close();
    return true;
}

bool LxdLQTable::DumpTable(std::wstring path, bool templateDump) {
    if (!m_pTable) return false;
    // Opening again would give up the open file and its mode.
    if (!m_pTable->IsTableOpen()) m_pTable->InitFile(m_tablePath, false, true, false, true);
    std::ofstream out(lxu::ToOsPath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    if (templateDump)
        DumpTemplateFieldTitles(out);
    else
        DumpFieldTitles(out);
    // Walk the unmarked records themselves: the record count includes marked ones.
    for (short at = m_pTable->GotoFirstRec(nullptr); at == 0; at = m_pTable->SkipRecs(nullptr, 1)) {
        if (templateDump)
            DumpTemplateRecord(out);
        else
            DumpRecord(out);
    }
    out.close();
    return !out.fail();
}
