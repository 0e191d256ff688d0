// The template compiler's three stages: the list of query types, the query types' template
// tables and a preferences table.
#include "LxdTemplateCompiler.h"

#include <memory>

#include "LxdFactory.h"
#include "LxdListDS.h"
#include "LxdPreferences.h"
#include "LxdQryTable.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgSourceUnread{30};
constexpr eLQMessage kMsgTableNotMade{31};
constexpr eLQMessage kMsgQueryListStarts{32};
constexpr eLQMessage kMsgQueryTablesStarts{33};
constexpr eLQMessage kMsgPrefTableStarts{34};
constexpr eLQMessage kMsgQueryListUnopened{35};

// The supplier kind under which the query types are walked.
constexpr eDSType kQueryTypeSupplier{8};

const wchar_t kQueryListName[] = L"query";
const wchar_t kSourceExtension[] = L".txt";

std::wstring InFolder(std::wstring folder) {
    AddDirSeparator(folder);
    return folder;
}

// A query name becomes a table name and a source name: only a plain file name may, one that
// cannot lead out of the folders.
bool IsPlainFileName(const std::wstring& name) {
    return lxu::IsSafeRelativeName(name) && name.find_first_of(L"/\\") == std::wstring::npos;
}

// FillTemplateTable takes a missing source for an empty one; here a missing source is a fault
// of the template, so it is looked for first.
bool SourceOpens(const std::wstring& path) {
    LxdInputFile input;
    return input.Open(path);
}

} // namespace

LxdTemplateCompiler::~LxdTemplateCompiler() = default;

bool LxdTemplateCompiler::BuildQueryListTable() {
    SendMsg(kMsgQueryListStarts, nullptr, nullptr, nullptr);
    std::wstring path = InFolder(m_outputDir) + kQueryListName;
    LxdQryTypeTable table;
    table.Init(path, m_dbType, this);
    if (!table.CreateTemplateTable()) {
        SendMsg(kMsgTableNotMade, &path, nullptr, nullptr);
        return false;
    }
    const std::wstring source = InFolder(m_inputDir) + kQueryListName + kSourceExtension;
    if (!SourceOpens(source) || !table.FillTemplateTable(source)) {
        // The list's source is not named: its path is the input folder's "query.txt".
        SendMsg(kMsgSourceUnread, nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool LxdTemplateCompiler::BuildQueryTables() {
    SendMsg(kMsgQueryTablesStarts, nullptr, nullptr, nullptr);
    const std::wstring out = InFolder(m_outputDir), in = InFolder(m_inputDir);
    std::wstring listPath = out + kQueryListName;
    LxdFactory factory;
    std::unique_ptr<LxdTable> list(factory.CreateTable(m_dbType));
    if (!list || !lxd::OpenOrFail([&] { return list->InitFile(listPath, false, true, false, true) == 0; })) {
        SendMsg(kMsgQueryListUnopened, &listPath, nullptr, nullptr);
        return false;
    }
    LxdSeqListDS types(kQueryTypeSupplier);
    types.SetTable(list.release(), LXD_DO_QRY_TYPE);
    for (std::unique_ptr<LxdDO> record(types.GetStart()); record; record.reset(types.GetNext(*record))) {
        auto* type = dynamic_cast<LxdQryTypeDO*>(record.get());
        if (!type) continue;
        std::unique_ptr<LxdQryTable> table(factory.CreateQryTable(type->GetQueryImpType()));
        if (!table || !table->HasTemplateTable()) continue;
        const std::wstring name = type->GetQueryName();
        std::wstring path = out + name;
        bool made = false;
        if (IsPlainFileName(name)) {
            table->Init(path, m_dbType, this);
            made = table->CreateTemplateTable();
        }
        if (!made) {
            SendMsg(kMsgTableNotMade, &path, nullptr, nullptr);
            return false;
        }
        std::wstring source = in + name + kSourceExtension;
        if (!SourceOpens(source) || !table->FillTemplateTable(source)) {
            SendMsg(kMsgSourceUnread, &source, nullptr, nullptr);
            return false;
        }
    }
    return true;
}

bool LxdTemplateCompiler::BuildPrefTable(std::wstring name) {
    SendMsg(kMsgPrefTableStarts, nullptr, nullptr, nullptr);
    std::wstring path = InFolder(m_outputDir) + name;
    LxdPreferencesTable table;
    bool made = false;
    if (IsPlainFileName(name)) {
        table.Init(path, m_dbType, this);
        made = table.CreateTable();
    }
    if (!made) {
        SendMsg(kMsgTableNotMade, &path, nullptr, nullptr);
        return false;
    }
    table.SetDirs(m_outputDir, m_inputDir);
    std::wstring source = InFolder(m_inputDir) + name + kSourceExtension;
    if (!table.SetInputFile(source) || !table.FillTable()) {
        SendMsg(kMsgSourceUnread, &source, nullptr, nullptr);
        return false;
    }
    // The rows are in place; an index that could not be rebuilt does not undo them.
    table.ReBuildIndexFile(false);
    return true;
}
