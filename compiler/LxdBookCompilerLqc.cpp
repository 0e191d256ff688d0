// The stage that writes the compiled book's purchase descriptor.
#include "LxdBookCompiler.h"
#include "LxdCompilerTableOpen.h"

#include "LxdLQCFile.h"
#include "LxdLayoutConstants.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgStart{48};
constexpr eLQMessage kMsgNoLibEntry{146};

} // namespace

// Title and ISBN come from the library entry in `bookDir`, so that table must be there first;
// without it nothing is written.
bool LxdBookCompiler::CreateLQCFile(std::wstring bookDir, std::wstring siteName, std::wstring updatesForPeriod,
                                    ePurchaseType purchaseType) {
    SendMsg(kMsgStart, nullptr, nullptr, nullptr);
    LxdLQCFile file;
    file.SetDir(bookDir);
    std::wstring entry = bookDir;
    AddDirSeparator(entry);
    entry += GetConstStrLibEntryFileName();
    if (!TableExists(entry, false)) {
        SendMsg(kMsgNoLibEntry, &entry, nullptr, nullptr);
        return false;
    }
    // An entry that exists but cannot be opened does not end the stage: the descriptor is written
    // without ISBN and title from the table.
    if (std::unique_ptr<LxdTable> table = lxd::OpenOnFirstRecord(entry, LXD_DB_CODEBASE)) {
        table->GetField("ISBN", file.m_bookISBN);
        table->GetField("NAME", file.m_bookTitle);
    }
    // Stored as the enum's number in decimal text.
    file.m_purchaseType = std::to_wstring(static_cast<int>(purchaseType));
    file.m_purchaseSiteName = siteName;
    file.m_purchaseNumber = L"1";
    file.m_redownloadable = L"0";
    // For other purchase types the argument is ignored and the field stays as LxdLQCFile set it
    // up.
    if (purchaseType == LXD_PURCHASE_WITH_UPDATES) file.m_updatesForPeriod = updatesForPeriod;
    return file.Write();
}
