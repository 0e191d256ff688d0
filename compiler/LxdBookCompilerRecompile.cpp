// The batch recompile of book attributes: every package of the input folder unpacked into a
// temporary folder, its "attributes" rewritten from one attributes text file, and packed again
// into the output folder under its own name. The input packages are only read.
//
// A package is repacked only from a folder that holds all of it: one that does not unpack, or
// unpacks without an "attributes" table, is told (31) and skipped, so no partial folder is ever
// packed over a good package. The repacked package is written under a temporary name and renamed
// once complete (PackFolder), so a failure or a kill leaves an older one in the output folder as
// it was.
#include "LxdBookCompiler.h"
#include "LxdCompilerTableOpen.h"

#include <memory>
#include <vector>

#include "LxdCompress.h"
#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "library/LibraryOpen.h"
#include "library/LxdInputLine.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eLQMessage kMsgEmptyName{29};
constexpr eLQMessage kMsgNotOpened{31};
constexpr eLQMessage kMsgFileMissing{142};
constexpr eLQMessage kMsgEmptyValue{45};
constexpr eLQMessage kMsgAttributesStart{143};
constexpr eLQMessage kMsgAttributesEnd{144};
constexpr eLQMessage kMsgNoTempDir{213};
constexpr eLQMessage kMsgNoPackages{214};
constexpr eLQMessage kMsgPackageStart{215};
constexpr eLQMessage kMsgPackagePacking{216};

const std::wstring& PackageExtension() {
    static const std::wstring ext(L"lqb");
    return ext;
}
const std::wstring& AttributesTableName() {
    static const std::wstring name(L"attributes");
    return name;
}

// Whether the unpacked package holds an attributes table that opens: one that is missing or
// damaged leaves nothing to rewrite, and repacking it would pass the fault on.
bool AttributesOpen(const std::wstring& table) {
    if (!TableExists(table, false)) return false;
    LxdPreferences store;
    return lxd::OpenOrFail([&] { return store.Init(table); });
}

} // namespace

bool LxdBookCompiler::BatchRecompileAttributes(std::wstring& attributesFile) {
    std::wstring temp;
    if (!CalculateTempDir(m_outputDir, temp)) {
        SendMsg(kMsgNoTempDir, nullptr, nullptr, nullptr);
        return false;
    }
    std::vector<std::wstring> packages;
    if (!LoadFileNames(m_inputDir, packages, PackageExtension()) || packages.empty()) {
        DeleteDirectory(temp);
        SendMsg(kMsgNoPackages, nullptr, nullptr, nullptr);
        return false;
    }
    // Only two compressors can live at once and a library holds one: the compiler's library
    // lends its own, and only a compiler without one makes a compressor for the call.
    std::unique_ptr<LxdCompress> own;
    LxdCompress* compressor = m_library ? m_library->GetCompressor() : nullptr;
    if (!compressor) {
        own = std::make_unique<LxdCompress>();
        compressor = own.get();
    }
    const std::wstring table = JoinPath(temp, AttributesTableName());
    bool all = true;
    for (std::wstring& package : packages) {
        SendMsg(kMsgPackageStart, &package, nullptr, nullptr);
        std::uint32_t total = 0;
        compressor->GetTotalSize(package, total);
        SetProgressTotal(total);
        bool done = compressor->DecompressAll(package, temp);
        if (done && AttributesOpen(table)) {
            CloseAllTablesFromPath(table);
            std::wstring attributes = table;
            RecompileAttributesOfOneLqb(attributesFile, attributes);
            CloseAllTablesFromPath(table);
            SetProgressTotal(GetDirTreeSize(temp));
            SendMsg(kMsgPackagePacking, &package, nullptr, nullptr);
            done = PackFolder(*compressor, temp, JoinPath(m_outputDir, GetFileNameFromPath(package)));
        } else {
            done = false;
        }
        if (!done) {
            SendMsg(kMsgNotOpened, &package, nullptr, nullptr);
            all = false;
        }
        ClearDirectory(temp);
    }
    DeleteDirectory(temp);
    return all;
}

bool LxdBookCompiler::RecompileAttributesOfOneLqb(std::wstring& attributesFile, std::wstring& attributesTable) {
    SendMsg(kMsgAttributesStart, nullptr, nullptr, nullptr);
    LxdPreferences store;
    if (!lxd::OpenOrFail([&] { return store.Init(attributesTable); })) {
        SendMsg(kMsgNotOpened, &attributesTable, nullptr, nullptr);
        return false;
    }
    LxdInputFile input;
    if (!input.Open(attributesFile)) {
        SendMsg(kMsgFileMissing, &attributesFile, nullptr, nullptr);
        return false;
    }
    while (input.NextLine()) {
        std::wstring name, kind, value;
        input.GetField(name);
        input.GetField(kind);
        input.GetField(value);
        if (WstrToLower(kind) == L"file") {
            std::wstring path = lxd::InputFilePath(m_inputDir, value);
            // The side file's name comes from the text file: only a name inside the input folder
            // is read; any other is reported as missing and its value stored empty.
            std::wstring text;
            if (!lxu::IsSafeRelativeName(value) || !FileExists(path, true)) {
                SendMsg(kMsgFileMissing, &path, nullptr, nullptr);
            } else {
                ReadFileIntoString(path, text);
            }
            store.SetString(name, text);
        } else {
            store.SetString(name, value);
            if (name.empty()) SendMsg(kMsgEmptyName, &name, &value, nullptr);
            if (value.empty()) SendMsg(kMsgEmptyValue, &name, nullptr, nullptr);
        }
    }
    input.Close();
    SendMsg(kMsgAttributesEnd, nullptr, nullptr, nullptr);
    return true;
}

void LxdBookCompiler::SetBookInfoFromLqb() {
    const std::unique_ptr<LxdTable> table =
        lxd::OpenOnFirstRecord(JoinPath(m_outputDir, GetConstStrLibEntryFileName()), LXD_DB_CODEBASE);
    if (!table || table->IsEndOfFile()) return;
    table->GetField(lxd::fld::ISBN, m_isbn);
    table->GetField(lxd::fld::TEMPNAME, m_templateName);
    table->GetField(lxd::fld::NAME, m_bookName);
}
