// The book tables stage of the book compiler: the "tree" and "viewdata" tables built from the
// input, the media folders cleared around them, the unused input files imported and the book's
// links translated; and the media count over the input.
#include "LxdBookCompiler.h"

#include <cwctype>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "LxdAnchorTranslator.h"
#include "LxdBookContent.h"
#include "LxdFactory.h"
#include "LxdFilesImport.h"
#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgTreeNotCreated{31};
constexpr eLQMessage kMsgNoInternetMedia{35};
constexpr eLQMessage kMsgTablesStart{16};
constexpr eLQMessage kMsgTablesEnd{148};
constexpr eLQMessage kMsgCountMedia{51};

// "data" and four hexadecimal digits, followed by exactly `suffix` (empty outside update mode).
bool IsMediaFolderName(const std::wstring& name, const std::wstring& suffix) {
    const std::wstring prefix = L"data";
    if (name.size() != prefix.size() + 4 + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t at = prefix.size(); at < prefix.size() + 4; ++at)
        if (!std::iswxdigit(name[at])) return false;
    return name.compare(prefix.size() + 4, std::wstring::npos, suffix) == 0;
}

// The tree table (and its reader) a stage works with: deleted together on every road out.
// The table holds the reader without owning it, so it is declared after it and goes first.
struct TreeRun {
    std::unique_ptr<LxdBookContent> content;
    std::unique_ptr<LxdTreeTable> tree;
};

} // namespace

bool LxdBookCompiler::DeleteTable(std::wstring dir, std::wstring name, bool indexOnly) {
    AddDirSeparator(dir);
    const std::wstring base = dir + name;
    DeleteOneFile(base + L".cdx");
    if (!indexOnly) {
        DeleteOneFile(base + L".dbf");
        DeleteOneFile(base + L".fpt");
    }
    return true;
}

std::wstring LxdBookCompiler::TablesWorkDir() const {
    if (!m_workDir.empty()) return m_workDir;
    std::wstring dir = m_outputDir;
    AddDirSeparator(dir);
    return dir + L"Temp";
}

/*
 * The tree table numbers its media folders "data" + four hexadecimal digits from 1 on, without
 * a limit, and in update mode appends "-U" and the packet number. Every such folder of the
 * output folder goes, not only the first nine: a folder left from a larger earlier build would
 * otherwise travel into the packages with stale files. The plain tables go in update mode too.
 */
void LxdBookCompiler::DeleteTreeAndViewDataTables() {
    ::DeleteTable(GetConstStrViewDataFileName(), m_outputDir);
    ::DeleteTable(GetConstStrTreeFileName(), m_outputDir);
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(fs::path(m_outputDir), error), end; !error && it != end; it.increment(error)) {
        if (!it->is_directory(error)) continue;
        const std::wstring name = it->path().filename().wstring();
        if (IsMediaFolderName(name, L"") || (m_updateMode && IsMediaFolderName(name, L"-U" + m_updatePacket)))
            doomed.push_back(it->path());
    }
    for (const fs::path& folder : doomed) DeleteDirectory(folder.wstring());
}

bool LxdBookCompiler::BuildBookTables(std::wstring articleFolder, bool internetMedia) {
    SendMsg(kMsgTablesStart, nullptr, nullptr, nullptr);
    DeleteTreeAndViewDataTables();
    {
        std::unique_ptr<LxdViewdataTable> viewdata(GetViewdataTable());
        if (!lxd::OpenOrFail([&] { return viewdata->CreateTable(); })) return false;
    }
    TreeRun run;
    std::wstring treePath = BookItemPath(GetConstStrTreeFileName());
    run.tree.reset(GetTreeTable());
    run.tree->Init(treePath, LXD_DB_CODEBASE, this);
    run.tree->InitUpdate(m_updateMode, m_updatePacket);
    run.content.reset(LxdFactory().CreateBookContent(m_inputType));
    if (!run.content) return false;
    const std::wstring workDir = TablesWorkDir();
    run.content->SetInputDir(m_inputDir);
    run.content->SetBookDir(workDir);
    run.tree->SetBookContent(run.content.get());
    if (!lxd::OpenOrFail([&] { return run.tree->CreateTable(); })) {
        run.tree.reset();
        SendMsg(kMsgTreeNotCreated, &treePath, nullptr, nullptr);
        return false;
    }
    if (internetMedia) {
        // The media database belongs to the library CreateBook attaches; without one the pass
        // cannot run and is reported as failed.
        std::wstring folder;
        if (m_library) m_library->GetPath(folder, LXD_FT_INTERNET_MEDIA, L"", LXD_DRIVE_HARD_DISK_OR_DVD, false);
        if (!m_library || !lxd::OpenOrFail([&] { return run.tree->AddInternetMediaReferences(folder); })) SendMsg(kMsgNoInternetMedia, &folder, nullptr, nullptr);
    }
    if (!lxd::OpenOrFail([&] { return run.tree->BuildTables(articleFolder, m_outputDir); })) return false;
    // An index that cannot be rebuilt now is rebuilt by the next open of its table.
    lxd::OpenOrFail([&] { return run.tree->ReBuildIndexFile(false); });
    run.tree.reset();
    {
        std::unique_ptr<LxdViewdataTable> viewdata(GetViewdataTable());
        lxd::OpenOrFail([&] { return viewdata->ReBuildIndexFile(false); });
    }
    {
        LxdFilesImport import;
        std::wstring input = m_inputDir;
        std::wstring output = m_outputDir;
        import.Init(run.content.get(), input, output);
        import.Import();
    }
    run.content.reset();
    {
        LxdAnchorTranslator translator;
        std::wstring anchors = workDir;
        std::wstring book = m_outputDir;
        translator.SetViewdataTable(BookItemPath(GetConstStrViewDataFileName()));
        if (translator.Open(anchors, book)) translator.Translate();
    }
    SendMsg(kMsgTablesEnd, nullptr, nullptr, nullptr);
    return true;
}

bool LxdBookCompiler::CountMedia() {
    SendMsg(kMsgCountMedia, nullptr, nullptr, nullptr);
    TreeRun run;
    run.tree.reset(GetTreeTable());
    run.tree->Init(L"", LXD_DB_CODEBASE, this);
    run.content.reset(LxdFactory().CreateBookContent(m_inputType));
    if (!run.content) return false;
    run.content->SetInputDir(m_inputDir);
    run.content->SetBookDir(TablesWorkDir());
    run.tree->SetBookContent(run.content.get());
    const bool result = lxd::OpenOrFail([&] { return run.tree->CountMedia(); });
    run.tree.reset();
    return result;
}
