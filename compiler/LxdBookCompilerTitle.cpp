// Changes to a compiled book that need no new compilation: a new title in the three places that
// hold it (article 1 of the tree, "libentry", "book.lqc") and one article's viewdata reloaded
// from its input file.
#include "LxdBookCompiler.h"
#include "LxdCompilerTableOpen.h"

#include <memory>

#include "LxdBook.h"
#include "LxdBookUpdater.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLQCFile.h"
#include "LxdLQMediaDO.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLayoutConstants.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "LxdViewdataTable.h"
#include "library/LxdInputLine.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/numbers.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eLQMessage kMsgFileMissing{142};
constexpr unsigned long kTitleArticle = 1;
// The fields of a tree input line between the id and the file name: media-object type, media
// type, location, format.
constexpr WORD kFieldsBeforeFile = 4;

const std::wstring& TreeInputName() {
    static const std::wstring name(L"tree.txt");
    return name;
}

} // namespace

bool LxdBookCompiler::ChangeBookTitle(std::wstring title) {
    if (!m_library || !m_book) return false;
    return UpdateTitleInTree(kTitleArticle, title) && UpdateTitleInLibEntry(title) && UpdateTitleInLQCFile(title);
}

// The tree record is written through the book updater's single-article road, which re-indexes
// the article in full text and keeps the list of changed ids; the query result tables are not
// touched, since a title holds no query values.
bool LxdBookCompiler::UpdateTitleInTree(unsigned long id, std::wstring title) {
    LxdLQMediaDO article(*m_book, LxdLocalMOID(static_cast<DWORD>(id)));
    const std::unique_ptr<LxdLQMediaUpdateDO> update(LxdFactory().CreateUpdateDO(&article, false, m_book.get()));
    if (!update) return false;
    update->SetName(title);
    LxdBookUpdater updater(m_library);
    updater.SetOptions(UPD_SEARCH_HANDLER | UPD_SINGLE_ID_LIST);
    return updater.UpdateSingleDO(update.get(), this);
}

// Always the plain "libentry", also in update mode: the entry of the book as a whole.
bool LxdBookCompiler::UpdateTitleInLibEntry(std::wstring title) {
    std::wstring path = m_outputDir;
    AddDirSeparator(path);
    path += GetConstStrLibEntryFileName();
    const std::unique_ptr<LxdTable> table = lxd::OpenOnFirstRecord(path, m_dbType);
    if (!table || table->IsEndOfFile()) return false;
    return table->SetField(lxd::fld::NAME, title) == 0 && table->WriteRec() == 0 && table->FlushFile() == 0;
}

bool LxdBookCompiler::UpdateTitleInLQCFile(std::wstring title) {
    LxdLQCFile lqc;
    std::wstring folder = m_outputDir;
    lqc.SetDir(folder);
    if (!FileExists(lqc.GetPath(), false)) return true;
    if (!lqc.Read()) return false;
    lqc.m_bookTitle = title;
    return lqc.Write();
}

std::wstring LxdBookCompiler::GetFileNameFromTree(unsigned long id) {
    LxdInputFile input;
    std::wstring name;
    if (!input.Open(lxd::InputFilePath(m_inputDir, TreeInputName()))) return name;
    while (input.NextLine()) {
        std::wstring level, number, skipped;
        input.GetField(level);
        input.GetField(number);
        if (WstrToDWORD(number) != id) continue;
        input.GetNextFields(kFieldsBeforeFile, skipped);
        input.GetField(name);
        break;
    }
    input.Close();
    return name;
}

bool LxdBookCompiler::UpdateViewdataTable(unsigned long id) {
    const std::wstring name = GetFileNameFromTree(id);
    std::wstring path = lxd::InputFilePath(m_inputDir, name);
    // No line for the id names no file: the input folder itself is no article file.
    if (name.empty() || !FileExists(path, false)) {
        SendMsg(kMsgFileMissing, &path, nullptr, nullptr);
        return false;
    }
    const std::unique_ptr<LxdViewdataTable> viewdata(GetViewdataTable());
    return viewdata && viewdata->UpdateViewdataField(static_cast<DWORD>(id), path);
}
