// The book's query result tables: per query type of its template with value tables, how many
// articles of the book carry each value, counted from the tree table.
#include "LxdBookCompiler.h"
#include "LxdBookCompilerSearchArticles.h"

#include <memory>
#include <vector>

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLQMediaDO.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdQryTable.h"
#include "LxdQryTypeDO.h"
#include "lxu/codepage.h"
#include "lxu/dolist.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgResultTablesStart{18};
constexpr eLQMessage kMsgResultTablesEnd{152};
constexpr eDSType kSequentialSupplier = static_cast<eDSType>(8);
constexpr eContextProgressIndicator kResultTablesProgress{2};
// The one query name that UpdateQryTables does not read as an article field: its value comes from
// the article's media type.
constexpr wchar_t kMediaQueryName[] = L"MEDIA";

} // namespace

using lxd::compiler::AsArticle;
using lxd::compiler::SkipToOwnArticle;

// Returns a table the caller owns, which CloseQryTables later deletes, or null when there is no
// type or the factory makes no table for it. The table's path is the output folder plus the query
// name, the same path FindQryResultTable looks for.
LxdQryTable* LxdBookCompiler::OpenQryTable(LxdQryTypeDO* type) {
    if (!type) return nullptr;
    std::unique_ptr<LxdQryTable> table(LxdFactory().CreateQryTable(type->GetQueryImpType()));
    if (!table) return nullptr;
    std::wstring templateDir;
    if (m_book) m_book->GetPath(templateDir, LXD_FT_TEMPLATE_LANGUAGE_DIR, LXD_DRIVE_HARD_DISK_OR_DVD, true);
    std::wstring path = m_outputDir;
    AddDirSeparator(path);
    table->Init(path + type->GetQueryName(), templateDir, m_dbType, this);
    return table.release();
}

// Opens one table per query type and readies it for updates; `create` also makes the table anew
// first. The result is true even when some types got no table.
bool LxdBookCompiler::BuildQryTableVector(LxuDOList& types, bool create, std::vector<LxdLQTable*>& tables) {
    for (std::size_t i = 0; i < types.GetCount(); ++i) {
        auto* type = static_cast<LxdQryTypeDO*>(types.GetAt(i));
        LxdQryTable* table = OpenQryTable(type);
        if (table) {
            if (create) table->CreateTable();
            table->StartUpdateQryData(type->GetQueryName());
        }
        // A null goes in as well, because UpdateQryTables pairs types and tables by index. If the
        // second of three types has no table, the third must still sit at index 2.
        tables.push_back(table);
    }
    return true;
}

// Adds the article's values to each type's table, or takes them out. The result is that of the
// last field read, and 0 when no field was read.
WORD LxdBookCompiler::UpdateQryTables(LxuDOList& types, std::vector<LxdLQTable*>& tables, LxdLQMediaDO* article,
                                      eUpdateAction action) {
    WORD result = 0;
    if (!article) return result;
    LxdDOID* id = article->GetID(nullptr, false);
    for (std::size_t i = 0; i < types.GetCount() && i < tables.size(); ++i) {
        // Skips the null entries left by BuildQryTableVector and any table of another kind.
        auto* table = dynamic_cast<LxdQryTable*>(tables[i]);
        if (!table) continue;
        auto* type = static_cast<LxdQryTypeDO*>(types.GetAt(i));
        if (id) table->SetCurrentID(id->GetID());
        const std::wstring queryName = type->GetQueryName();
        std::vector<std::wstring> values;
        if (queryName == kMediaQueryName) {
            std::wstring text;
            BYTEToWstrDec(text, static_cast<BYTE>(article->GetMediaType()), false);
            values.push_back(text);
        } else {
            // The query name doubles as the field name, and one field may yield several values,
            // each passed to the table separately.
            result = article->GetField(WstringToPChar(queryName).c_str(), values);
        }
        for (const std::wstring& value : values) {
            // Any action other than LXD_UPD_ADD removes the values.
            if (action == LXD_UPD_ADD)
                table->AddQryData(value);
            else
                table->DeleteQryData(value);
        }
    }
    return result;
}

// Ends the update before rebuilding the index, then deletes each table. The vector keeps its old
// pointers, so it must not be used afterwards.
void LxdBookCompiler::CloseQryTables(std::vector<LxdLQTable*>& tables) {
    for (LxdLQTable* table : tables) {
        if (!table) continue;
        if (auto* counted = dynamic_cast<LxdQryTable*>(table)) counted->FinishUpdateQryData();
        table->ReBuildIndexFile(false);
        delete table;
    }
}

// Stops at the first type whose file is missing; a book with no query types counts as found.
bool LxdBookCompiler::FindQryResultTable() {
    if (!m_book) return false;
    LxuDOList types;
    GetQryTypes(types);
    std::wstring folder = m_outputDir;
    AddDirSeparator(folder);
    bool found = true;
    for (std::size_t i = 0; found && i < types.GetCount(); ++i)
        found = FileExists(folder + static_cast<LxdQryTypeDO*>(types.GetAt(i))->GetQueryName(), false);
    types.Flush();
    return found;
}

// Replaces the old tables with new ones filled in a single pass over the tree. When the host stops
// the run, the tables are still finished and closed with the values gathered so far, and the
// result is false.
bool LxdBookCompiler::CreateQryResultTable() {
    if (!m_book) return false;
    DeleteQryResultTable(m_outputDir);
    SendMsg(kMsgResultTablesStart, nullptr, nullptr, nullptr);
    LxuDOList types;
    GetQryTypes(types);
    std::vector<LxdLQTable*> tables;
    BuildQryTableVector(types, true, tables);

    auto supplier = std::make_unique<LxdSeqListDS>(kSequentialSupplier);
    supplier->SetInitPointer(m_book.get());
    supplier->SetBookID(m_book->GetID());
    supplier->SetTable(m_book->GetTreeTable(true), LXD_DO_NONE);
    const DWORD n = supplier->GetNumRecs();
    DWORD i = 1;
    Progress(1, n, kResultTablesProgress, 0, nullptr);

    // Embedded objects and media-database items are counted with no article.
    auto nextCounted = [&](LxdLQMediaDO* article) {
        // Skipped objects advance `i` too, so progress counts records, not articles. With own,
        // embedded, own as three records, `i` goes from 1 to 2 after the first article and to 3
        // over the embedded one, giving a report of 3 of 3.
        return SkipToOwnArticle(article, [&](LxdDO& object) { return supplier->GetNext(object); }, i);
    };
    bool result = true;
    LxdLQMediaDO* article = nextCounted(AsArticle(supplier->GetStart()));
    while (article) {
        UpdateQryTables(types, tables, article, LXD_UPD_ADD);
        // The next object is fetched before the current one is deleted, because the supplier steps
        // from the current one.
        LxdLQMediaDO* next = AsArticle(supplier->GetNext(*article));
        delete article;
        ++i;
        article = nextCounted(next);
        // After the last article the walk has run past the count; the closing report says n.
        if (article && !Progress(i, n, kResultTablesProgress, 0, nullptr)) {
            // This article was fetched but not yet counted, and leaving the loop here bypasses the
            // usual delete.
            delete article;
            result = false;
            break;
        }
    }
    supplier.reset();
    Progress(n, n, kResultTablesProgress, 0, nullptr);
    types.Flush();
    CloseQryTables(tables);
    SendMsg(kMsgResultTablesEnd, nullptr, nullptr, nullptr);
    return result;
}
