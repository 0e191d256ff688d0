// The book's template name and entry data between its metadata, its library entry table and its
// record, and the query types of its template with the result tables they give.
#include "LxdBookCompiler.h"
#include "LxdCompilerTableOpen.h"

#include <memory>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdFactory.h"
#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "LxdMetaData.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "lxu/dolist.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgNotOpened{31};
constexpr eLQMessage kMsgNoLibEntry{146};

// Result tables are made for the implementation types with value tables only; a type of any
// other value would be listed without a table to go with it.
bool HasResultTable(eQryImpType type) { return type >= 1 && type <= 4; }

// The library entry at `path` on its first record, or null after telling `compiler` why (146:
// there is none, 31: it cannot be opened).
std::unique_ptr<LxdTable> OpenEntry(LxdCompiler& compiler, const std::wstring& path, eDBType type) {
    std::wstring shown = path;
    if (!TableExists(path, false)) {
        compiler.SendMsg(kMsgNoLibEntry, &shown, nullptr, nullptr);
        return nullptr;
    }
    std::unique_ptr<LxdTable> table = lxd::OpenOnFirstRecord(path, type);
    if (!table) compiler.SendMsg(kMsgNotOpened, &shown, nullptr, nullptr);
    return table;
}

} // namespace

bool LxdBookCompiler::GetQryTypes(LxuDOList& types) {
    std::wstring path;
    if (!m_book || !m_book->GetPath(path, LXD_FT_TEMPLATE_QUERY, LXD_DRIVE_HARD_DISK_OR_DVD, true)) return true;
    std::unique_ptr<LxdTable> table = lxd::OpenOnFirstRecord(path, m_dbType);
    if (!table) return true;
    for (short at = 0; at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
        auto type = std::make_unique<LxdQryTypeDO>();
        type->LoadData(table.get());
        if (HasResultTable(type->GetQueryImpType())) types.Add(type.release());
    }
    return true;
}

void LxdBookCompiler::DeleteQryResultTable(std::wstring folder) {
    LxuDOList types;
    GetQryTypes(types);
    for (std::size_t i = 0; i < types.GetCount(); ++i)
        ::DeleteTable(static_cast<LxdQryTypeDO*>(types.GetAt(i))->GetQueryName(), folder);
    types.Flush();
}

void LxdBookCompiler::SetTemplateFromTable(LxdBookDO* record) {
    const std::wstring path = JoinPath(m_updateMode ? m_updateBookDir : m_outputDir, GetConstStrLibEntryFileName());
    std::unique_ptr<LxdTable> table = OpenEntry(*this, path, m_dbType);
    if (!table) return;
    if (m_templateName.empty()) table->GetField("TEMPNAME", m_templateName);
    if (m_bookName.empty()) table->GetField("NAME", m_bookName);
    table->GetField("ISBN", m_isbn);
    table.reset();
    UpdateBookDOFromLibEntryTable(record);
}

void LxdBookCompiler::GetTemplateFromTable(std::wstring& name) {
    const std::wstring path = JoinPath(m_updateMode ? m_updateBookDir : m_outputDir, GetConstStrLibEntryFileName());
    std::unique_ptr<LxdTable> table = OpenEntry(*this, path, m_dbType);
    if (!table) return;
    table->GetField("TEMPNAME", name);
}

void LxdBookCompiler::GetTemplateFromMetaData(std::wstring& name) {
    if (!m_metaData && MetaDataOfInput()) m_metaData->LoadMetaData();
    if (m_metaData) name = m_metaData->GetTemplateName();
}

void LxdBookCompiler::SetTemplateFromMetaData() { GetTemplateFromMetaData(m_templateName); }

void LxdBookCompiler::UpdateBookDOFromLibEntryTable(LxdBookDO* bookDO) {
    if (!bookDO && m_book) bookDO = m_book->GetBookDO();
    if (!bookDO) return;
    bookDO->SetTemplateName(m_templateName);
    std::wstring isbn;
    if (std::unique_ptr<LxdTable> table = lxd::OpenOnFirstRecord(BookItemPath(GetConstStrLibEntryFileName()), m_dbType))
        table->GetField("ISBN", isbn);
    bookDO->SetISBN(isbn);
}

/*
 * The old template's name comes from a table of the book folder and is joined to the output
 * folder before a recursive delete: only one safe folder name is deleted, so a damaged entry
 * cannot remove the book folder itself, its parent or anything else.
 */
void LxdBookCompiler::CleanOutOldQueryTables(LxdBookDO* bookDO) {
    if (!bookDO) return;
    std::wstring oldName, newName;
    GetTemplateFromTable(oldName);
    GetTemplateFromMetaData(newName);
    if (oldName.empty() || oldName == newName) return;
    if (!lxu::IsSafeRelativeName(oldName) || oldName.find(L'/') != std::wstring::npos) return;
    bookDO->SetTemplateName(oldName);
    DeleteQryResultTable(m_outputDir);
    bookDO->SetTemplateName(newName);
    DeleteDirectory(JoinPath(m_outputDir, oldName));
}
