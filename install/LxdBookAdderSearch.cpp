// The book adder's preparation of a book for search: the indexes a slim package leaves out, the
// compiler stages that build its query data, and the highlight query type of its template.
#include "LxdBookAdder.h"

#include <memory>
#include <vector>

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdQryControl.h"
#include "LxdQryTable.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/rcstring.h"
#include "storage/LxdFieldNames.h"

namespace {

const wchar_t* const kQueryTypes = L"query";
const wchar_t* const kHighlightQuery = L"HIGH";
constexpr unsigned char kHighlightQueryType = 5;
const eLQMessage kMsgHighlightQueryName = static_cast<eLQMessage>(210);
constexpr unsigned long kNoBookOfTheLibrary = 0xFFFFFFFFul;

// The query-type table of a template's language folder: its index is declared by the template
// side of the class, which is the table itself here.
class QueryTypesIndex : public LxdQryTypeTable {
public:
    void CreateIndex() override { CreateTemplateIndex(); }
};

// Seeks exactly the query name `name` on "QRYNAME": a seek matches every key beginning with the
// key bytes, so the name is padded to the field and upper-cased like the tag's keys ("HIGH"
// never finds "HIGHLIGHTS").
bool HasQueryName(LxdTable& table, const std::wstring& name) {
    std::wstring key = WstrToUpper(name);
    return table.PadField(lxd::fld::QRYNAME, key) && table.Find(key, lxd::tag::QRYNAME, true) == 0;
}

// Adds the highlight query type to the query-type table at `path` when it has none.
void AddHighlightQueryType(const std::wstring& path, eDBType engine) {
    MakeTableWritable(path);
    {
        QueryTypesIndex types;
        types.Init(path, engine, nullptr);
        lxd::OpenOrFail([&] { return types.ReBuildIndexFile(true); });
    }
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(engine));
    if (!table) return;
    if (!lxd::OpenOrFail([&] { return table->InitFile(path, false, false, false, true) == 0; })) return;
    if (HasQueryName(*table, kHighlightQuery)) return;
    table->StartAppend();
    table->Blank();
    table->SetField(lxd::fld::NAME, PCharToWstring(LxuRCString::GetString(kMsgHighlightQueryName)));
    table->SetField(lxd::fld::QRYNAME, std::wstring(kHighlightQuery));
    table->SetField(lxd::fld::QRYTYPE, kHighlightQueryType);
    table->Append();
}

} // namespace

bool LxdBookAdder::CreateBookIndices(LxdProgressCallback callback, bool skipQueryData) {
    if (!ReBuildIndexFile(LXD_FT_BOOK_TREE) || !ReBuildIndexFile(LXD_FT_BOOK_VIEWDATA)) return false;
    if (skipQueryData) return true;
    if (!BuildQueryData(callback)) return false;
    return ReBuildIndexFile(LXD_FT_BOOK_TREE);
}

bool LxdBookAdder::BuildQueryData(LxdProgressCallback callback) {
    if (!m_library) return false;
    bool result = true;
    auto compiler = std::make_unique<LxdBookCompiler>();
    compiler->SetProgressCallback(callback);
    std::wstring folder;
    m_library->GetPath(folder, LXD_FT_BOOK_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    compiler->Init(std::wstring(), folder, folder, m_tableEngine);
    std::wstring dataRoot;
    m_library->GetPath(dataRoot, LXD_FT_DATA_ROOT, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    compiler->CreateBook(dataRoot, m_library, kNoBookOfTheLibrary, true, false);
    compiler->SetTemplateFromTable(nullptr);
    std::wstring query;
    m_library->GetPath(query, LXD_FT_BOOK_QUERY, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    if (!DirectoryExists(query)) result = compiler->CreateQueryIndex();
    if (result && !compiler->FindQryResultTable()) {
        compiler->DeleteQryResultTable(folder);
        result = compiler->CreateQryResultTable();
        if (result) result = compiler->IndexMedia();
        compiler->FillSortName();
    }
    return result;
}

bool LxdBookAdder::InitBookForQry() {
    if (!m_library) return false;
    const LxdBookID id(m_bookID);
    LxdBook* book = m_library->GetBook(&id);
    if (!book) return false;
    bool enabled = false;
    if (!book->GetHighlightQryEnabled(enabled) || !enabled) {
        if (LxdQryControl* control = m_library->GetQryControl()) {
            control->FixStyleFile(book);
        } else {
            std::unique_ptr<LxdQryControl> own(LxdFactory().CreateQryControl(static_cast<eQueryEngineType>(1)));
            if (own) own->FixStyleFile(book);
        }
    }
    const std::wstring templateFolder = book->GetTemplateQryTablePath();
    std::vector<std::wstring> languages;
    GetListOfSubdirectories(languages, templateFolder);
    for (const std::wstring& language : languages) {
        const std::wstring table = JoinPath(JoinPath(templateFolder, language), kQueryTypes);
        if (FileExists(table, false)) AddHighlightQueryType(table, book->GetDBType());
    }
    return true;
}
