// The database road of the media table: the query object made on first use and kept, one item
// by id for the outline road, and the whole list of a priority into the table.
#include "LxdMediaDBTable.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/LibraryOpen.h"
#include "LxdTable.h"
#include "lxu/utf8_text.h"
#include "mediadb/LxsMediaBuildQuery.h"
#include "storage/LxdAppendFlushDeferral.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eLQMessage kNoConnection{175};
constexpr eLQMessage kFetchFailed{176};
constexpr eContextProgressIndicator kFilling{7};
constexpr eContextProgressIndicator kStep{0};

// The driver's account as the text of a debug message: "state (native code): text".
std::wstring DiagnosticText(const lxd::sql::Diagnostic& diagnostic) {
    return lxu::Utf8ToWide(diagnostic.state + " (" + std::to_string(diagnostic.native) + "): " + diagnostic.text);
}

} // namespace

LxsMediaBuildQuery* LxdMediaDBTable::GetSQLMediaQuery(bool) {
    if (m_sqlQuery) return m_sqlQuery.get();
    lxd::sql::Diagnostic diagnostic;
    m_sqlQuery = LxsMediaBuildQuery::Open(m_priorityId, diagnostic);
    if (!m_sqlQuery) {
        SendMsg(kNoConnection, nullptr, nullptr, nullptr);
        if (!diagnostic.state.empty()) {
            std::wstring text = DiagnosticText(diagnostic);
            SendDBGMsg(kNoConnection, &text, nullptr, nullptr);
        }
    }
    return m_sqlQuery.get();
}

bool LxdMediaDBTable::AddRecordFromSQLDB(DWORD id) {
    LxsMediaBuildQuery* query = GetSQLMediaQuery(false);
    std::optional<LxsMediaLink> first;
    lxd::sql::Diagnostic diagnostic;
    const bool ran = query && query->Run(false, id,
                                         [&](LxsMediaLink& link) {
                                             first = std::move(link);
                                             return false;
                                         },
                                         diagnostic);
    if (!ran || !first || first->truncated) {
        SendMsg(kFetchFailed, id, 0);
        if (!diagnostic.state.empty()) {
            std::wstring text = DiagnosticText(diagnostic);
            SendDBGMsg(kFetchFailed, &text, nullptr, nullptr);
        }
        return false;
    }
    // The row goes in under the id asked for, whatever its first column says.
    return AddRecordToTable(id, lxu::Utf8ToWide(first->format), lxu::Utf8ToWide(first->folder),
                            lxu::Utf8ToWide(first->file), LXD_MF_UNDEF);
}

bool LxdMediaDBTable::FillMediaTable() {
    if (!m_pTable) return false;
    if (!m_pTable->IsTableOpen() &&
        !lxd::OpenOrFail([&] { return m_pTable->InitFile(m_tablePath, false, false, false, true) == 0; }))
        return false;
    LxsMediaBuildQuery* query = GetSQLMediaQuery(true);
    if (!query) return false;

    // No driver tells the number of rows reliably: all are fetched first, then counted.
    std::vector<LxsMediaLink> links;
    lxd::sql::Diagnostic diagnostic;
    if (!query->Run(true, 0,
                    [&](LxsMediaLink& link) {
                        links.push_back(std::move(link));
                        return true;
                    },
                    diagnostic)) {
        std::wstring text = DiagnosticText(diagnostic);
        SendDBGMsg(kFetchFailed, &text, nullptr, nullptr);
        return false;
    }
    if (links.empty()) return false;

    const DWORD total = static_cast<DWORD>(links.size());
    DWORD count = 1;
    Progress(0, 0, kFilling);
    bool going = Progress(count, total, kStep);
    {
        // Records reach the file as they are appended; the file is synced once, at the end.
        lxd_table::AppendFlushDeferral deferral;
        for (std::size_t i = 0; going && i < links.size(); ++i) {
            m_recordCounter = count;
            const LxsMediaLink& link = links[i];
            const DWORD id = static_cast<DWORD>(link.id);
            if (link.truncated) {
                SendMsg(kFetchFailed, id, 0);
            } else {
                const std::wstring format = lxu::Utf8ToWide(link.format);
                const std::wstring folder = lxu::Utf8ToWide(link.folder);
                const std::wstring file = lxu::Utf8ToWide(link.file);
                if (m_pTable->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) {
                    // In check mode no record is started: the rule only reports.
                    if (!m_deleteMode &&
                        (m_checkMode || (m_pTable->StartAppend() == 0 && m_pTable->Blank() == 0))) {
                        AddRecordToTable(id, format, folder, file, LXD_MF_UNDEF);
                        if (!m_checkMode) m_pTable->Append();
                    }
                } else if (!m_checkMode) {
                    // The data file that the replaced record named stays where it is.
                    if (m_overwriteMode) {
                        AddRecordToTable(id, format, folder, file, LXD_MF_UNDEF);
                        m_pTable->WriteRec();
                    }
                    if (m_deleteMode) DeleteRecordFromTable();
                } else if (m_overwriteMode && !m_deleteMode) {
                    AddRecordToTable(id, format, folder, file, LXD_MF_UNDEF);
                }
            }
            ++count;
            if (i + 1 < links.size()) going = Progress(count, total, kStep);
        }
    }
    if (!m_checkMode) {
        m_pTable->FlushFile();
        if (m_deleteMode) m_pTable->PackFile(true);
    }
    Progress(count, count, kStep);
    return true;
}
