// The media-database compiler: one run makes a media table object for the run's output folder,
// sets its modes and runs one fill road or the check road over the book's outline.
#include "LxdMediaDBCompiler.h"

#include <memory>
#include <utility>

#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "LxdMediaDBTable.h"

namespace {

constexpr eLQMessage kTableUncreatable{30};
constexpr eLQMessage kRoadFailed{230};

} // namespace

LxdMediaDBCompiler::LxdMediaDBCompiler() = default;

LxdMediaDBCompiler::~LxdMediaDBCompiler() = default;

void LxdMediaDBCompiler::SetBookDir(std::wstring folder) {
    m_bookDir = std::move(folder);
}

std::wstring LxdMediaDBCompiler::GetBookDir() const {
    return m_bookDir;
}

void LxdMediaDBCompiler::SetPriorityId(DWORD id) {
    m_priorityId = id;
}

bool LxdMediaDBCompiler::Build(eFileType type, bool fromFolder, bool checkOnly, bool keepExisting,
                               bool overwrite, bool remove) {
    if (type != LXD_FT_MEDIA) return false;
    auto table = std::make_unique<LxdMediaDBTable>();
    if (overwrite) table->OverwriteMedia(true);
    if (remove) table->DeleteMedia(true);
    std::wstring path = GetOutDir() + L"/" + GetConstStrMediaFileName();
    table->Init(path, m_dbType, this);
    // A check or a run that keeps the table opens the existing one on its road.
    if (!checkOnly && !keepExisting && !table->CreateTable()) {
        SendMsg(kTableUncreatable, &path, nullptr, nullptr);
        return false;
    }
    // The table's folder, below which its data folders lie, is the output folder.
    table->SetDirs(GetOutDir(), GetInDir());
    table->SetPriorityId(m_priorityId);
    if (checkOnly) table->CheckMediaFiles(true);
    const bool filled =
        fromFolder ? table->FillTableFromDir(path, m_bookDir) : table->FillTableFromMMES(path, m_bookDir);
    if (!filled) {
        SendMsg(kRoadFailed, nullptr, nullptr, nullptr);
        return false;
    }
    if (!checkOnly) table->ReBuildIndexFile(false);
    return true;
}

bool LxdMediaDBCompiler::BuildMediaDBForBook(bool keepExisting, bool overwrite, bool remove,
                                             bool fromFolder) {
    return Build(LXD_FT_MEDIA, fromFolder, false, keepExisting, overwrite, remove);
}

// The table made anew and filled again from the database, replacing what it finds.
void LxdMediaDBCompiler::CheckMediaFiles(eFileType type) {
    Build(type, false, false, false, true, false);
}

void LxdMediaDBCompiler::AddToExistingDB() {
    Build(LXD_FT_MEDIA, false, false, true, false, false);
}

void LxdMediaDBCompiler::OverwriteExistingDB() {
    Build(LXD_FT_MEDIA, false, false, true, true, false);
}

void LxdMediaDBCompiler::DeleteFromExistingDB() {
    Build(LXD_FT_MEDIA, false, false, true, false, true);
}

bool LxdMediaDBCompiler::CheckMediaFilesForBook() {
    LxdMediaDBTable table;
    table.Init(GetOutDir() + L"/" + GetConstStrMediaFileName(), LXD_DB_CODEBASE, this);
    table.SetDirs(GetOutDir(), GetInDir());
    return table.CheckForBookMediaFiles(m_bookDir);
}
