// The attributes stage of the book compiler and the small queries of the book's metadata.
#include "LxdBookCompiler.h"

#include <memory>
#include <vector>

#include "LxdAttributesTable.h"
#include "LxdBookCompilerTexts.h"
#include "LxdCompilerIniNames.h"
#include "LxdLayoutConstants.h"
#include "LxdMetaData.h"
#include "LxdPreferences.h"
#include "lxu/codepage.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "lxu/version.h"

namespace {

constexpr eLQMessage kMsgNotFilled{30};
constexpr eLQMessage kMsgNotCreated{31};
constexpr eLQMessage kMsgAttributesStart{143};
constexpr eLQMessage kMsgAttributesEnd{144};
constexpr int kProductIni = eIniMediaCodes;

// "Version A.B (Build D)" from the running program's dotted file version: part n replaces the
// token of the n-th capital letter ("**A**", "**B**", ...); tokens without a part stay.
std::wstring CompilerVersionText() {
    std::wstring program, version;
    if (!GetFullExePath(program) || !GetFileVersion(program, version, false)) return L"Unknown";
    std::vector<std::wstring> parts;
    WstringToVector(version, parts, L'.');
    std::wstring text = GetConstStrBookCompilerVersionTemplate();
    for (std::size_t n = 0; n < parts.size() && n < 26; ++n) {
        const std::wstring token = L"**" + std::wstring(1, static_cast<wchar_t>(L'A' + n)) + L"**";
        ReplaceAll(text, token, parts[n], false);
    }
    return text;
}

std::wstring ProductIniValue(const char* section, DWORD key) {
    std::string value;
    GetIniValue(section, std::to_string(key).c_str(), value, kProductIni, kProductIni);
    return PCharToWstring(value);
}

// Appends the product rows and the compiler's version row to the table at `path`, which the
// stage has closed; nothing when it cannot be opened.
void AddBookVersionAttributes(const std::wstring& path) {
    LxdPreferences store;
    try {
        if (!store.Init(path)) return;
    } catch (const LxuException&) {
        return;
    }
    for (DWORD key = 1;; ++key) {
        const std::wstring name = ProductIniValue(GetConstStrProductVersion(), key);
        if (name.empty()) break;
        store.AppendString(name, ProductIniValue(GetConstStrProductVersionValue(), key));
    }
    store.AppendString(L"BookCompiler Version", CompilerVersionText());
}

} // namespace

/*
 * The table is closed before the version rows are appended through a store of their own, so
 * that no second handle works on a table the first has just created; the rows and their order
 * are those of one pass. A table that cannot be created ends the stage without rows and without
 * its closing message. The metadata is read afresh on every run, so the table always shows the
 * input as it stands.
 */
bool LxdBookCompiler::CreateBookAttributes() {
    SendMsg(kMsgAttributesStart, nullptr, nullptr, nullptr);
    const std::wstring tableName = GetConstStrAttribsFileName();
    DeleteTable(m_outputDir, tableName, false);
    std::wstring path = m_outputDir;
    AddDirSeparator(path);
    path += tableName;
    // A new reader: one loaded before has handed out its further attributes already
    // and would not read the input again, so a second run would lose those rows.
    LxdMetaData* meta = CreateMetaDataInput();
    if (meta) meta->SetInputDirs(m_inputDir);
    {
        LxdAttributesTable table;
        table.Init(path, LXD_DB_CODEBASE, this);
        table.SetMetaData(meta);
        if (!CreateStageTable(table, path)) return true;
        table.CreateIndex();
        if (!table.FillTable()) SendMsg(kMsgNotFilled, &path, nullptr, nullptr);
    }
    AddBookVersionAttributes(path);
    SendMsg(kMsgAttributesEnd, nullptr, nullptr, nullptr);
    return true;
}

bool LxdBookCompiler::GetIsbnFromMetaData(std::wstring& isbn) {
    if (!m_metaData && MetaDataOfInput()) m_metaData->LoadMetaData();
    if (m_metaData) isbn = m_metaData->GetLexiquillID();
    return true;
}

bool LxdBookCompiler::GetbookInfoFromFile(std::wstring& title, std::wstring& isbn, std::wstring& version) {
    if (LxdMetaData* meta = MetaDataOfInput()) {
        meta->LoadMetaData();
        title = meta->GetTitle();
        isbn = meta->GetLexiquillID();
        version = meta->GetBookVersion();
    }
    return true;
}

bool LxdBookCompiler::GetVersionFromMetaData(std::wstring& version) {
    if (!m_metaData) MetaDataOfInput();
    if (m_metaData) version = m_metaData->GetBookVersion();
    return true;
}
