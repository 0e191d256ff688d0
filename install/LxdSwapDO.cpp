// The disk-swap row: its fields, how it reads and writes both table variants, and the rules
// between install statuses, actions and sizes.
#include "LxdSwapDO.h"

#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kSwapSupplier = static_cast<eDSType>(10);

// INSTACTION is declared in the hard disk's layout and not in the product disk's, so its presence
// tells the two apart at run time. LoadData and SaveData must use the same test, or a row would be
// read by one layout and written by the other.
bool IsHardDiskVariant(LxdTable& table) { return table.IsFieldInTable(lxd::fld::INSTACTION); }

} // namespace

LxdSwapDO::LxdSwapDO() {
    m_doType = LXD_DO_SWAP;
    m_dsType = kSwapSupplier;
}

LxdSwapDO::LxdSwapDO(const LxdSwapDO& other) = default;
LxdSwapDO& LxdSwapDO::operator=(const LxdSwapDO& other) = default;
LxdSwapDO::~LxdSwapDO() = default;

// The copy is made with new and belongs to the caller.
LxdSwapDO* LxdSwapDO::clone() const { return new LxdSwapDO(*this); }

void LxdSwapDO::Init(LxdDSFactory*) {}

// Fills the row from the record the table stands on; false comes back only for a null table. A
// member whose field the layout lacks keeps its former value, so a row object used again can carry
// over data from an earlier record.
bool LxdSwapDO::LoadData(LxdTable* table) {
    if (!table) return false;
    table->GetField(lxd::fld::ISBN, m_isbn);
    table->GetField(lxd::fld::DISKNAME, m_diskName);
    table->GetField(lxd::fld::DISKNUM, m_diskNumber);
    table->GetField(lxd::fld::FULLSIZE, m_fullSize);
    table->GetField(lxd::fld::COMPCTSIZE, m_compactSize);
    if (table->IsFieldInTable(lxd::fld::VDATASIZE)) table->GetField(lxd::fld::VDATASIZE, m_viewDataSize);
    if (table->IsFieldInTable(lxd::fld::DATADIRSIZ)) table->GetField(lxd::fld::DATADIRSIZ, m_dataFoldersSize);
    // The status and action are read as single bytes and cast without a range check. A value
    // outside the enums is caught later by the default branches of the rules.
    if (IsHardDiskVariant(*table)) {
        unsigned char status = 0, action = 0;
        table->GetField(lxd::fld::INSTSTATUS, status);
        table->GetField(lxd::fld::INSTACTION, action);
        m_installStatus = static_cast<eBookInstallStatus>(status);
        m_installAction = static_cast<eBookChange>(action);
        table->GetField(lxd::fld::ROWNUM, m_rowNumber);
    } else {
        table->GetField(lxd::fld::VERSION, m_version);
    }
    LxdDO::LoadData(table);
    return true;
}

// Mirrors LoadData field by field, so a field added to one has to be added to the other under the
// same variant test.
bool LxdSwapDO::SaveData(LxdTable* table) {
    if (!table) return false;
    table->SetField(lxd::fld::ISBN, m_isbn);
    table->SetField(lxd::fld::DISKNAME, m_diskName);
    table->SetField(lxd::fld::DISKNUM, m_diskNumber);
    table->SetField(lxd::fld::FULLSIZE, m_fullSize);
    table->SetField(lxd::fld::COMPCTSIZE, m_compactSize);
    // A blanked record holds blanks, which read as 0x20: the reserved flag is written as 0.
    if (table->IsFieldInTable(lxd::fld::COPYMEDIA)) table->SetField(lxd::fld::COPYMEDIA, static_cast<unsigned char>(0));
    if (table->IsFieldInTable(lxd::fld::VDATASIZE)) table->SetField(lxd::fld::VDATASIZE, m_viewDataSize);
    if (table->IsFieldInTable(lxd::fld::DATADIRSIZ)) table->SetField(lxd::fld::DATADIRSIZ, m_dataFoldersSize);
    if (IsHardDiskVariant(*table)) {
        // The field is one byte wide, so only the low eight bits survive: 7 is stored as 7, while
        // 300 would be stored as 44.
        table->SetField(lxd::fld::INSTSTATUS, static_cast<unsigned char>(m_installStatus & 0xFF));
        table->SetField(lxd::fld::INSTACTION, static_cast<unsigned char>(m_installAction & 0xFF));
        table->SetField(lxd::fld::ROWNUM, m_rowNumber);
    } else {
        table->SetField(lxd::fld::VERSION, m_version);
    }
    LxdDO::SaveData(table);
    return true;
}

std::wstring LxdSwapDO::GetDiskName() const { return m_diskName; }
void LxdSwapDO::SetDiskName(const std::wstring& name) { m_diskName = name; }
std::wstring LxdSwapDO::GetISBN() const { return m_isbn; }
void LxdSwapDO::SetISBN(const std::wstring& isbn) { m_isbn = isbn; }
// In the hard disk's table 0 marks a book that is not on the current disk; numbering, totals and
// SetAllBooks pass over such rows.
unsigned char LxdSwapDO::GetDiskNumber() const { return m_diskNumber; }
void LxdSwapDO::SetDiskNumber(unsigned char number) { m_diskNumber = number; }
DWORD LxdSwapDO::GetRowNumber() const { return m_rowNumber; }
void LxdSwapDO::SetRowNumber(DWORD number) { m_rowNumber = number; }
// Only the product disk's layout stores a version. A row loaded from the hard disk's table does
// not get one, so version comparisons need the row read from the product disk.
WORD LxdSwapDO::GetVersion() const { return m_version; }
void LxdSwapDO::SetVersion(WORD version) { m_version = version; }
eBookInstallStatus LxdSwapDO::GetInstallStatus() const { return m_installStatus; }
void LxdSwapDO::SetInstallStatus(eBookInstallStatus status) { m_installStatus = status; }
eBookChange LxdSwapDO::GetInstallAction() const { return m_installAction; }
// Stores the action as given, whatever the status. SetDesiredInstallStatus is the way to fit a
// wish to what is already installed.
void LxdSwapDO::SetInstallAction(eBookChange action) { m_installAction = action; }

// All four parameters are DWORD, so the compiler accepts them in a wrong order: compact comes
// before full. Nothing checks that the parts fit into the full size; GetFullSize copes with data
// folders larger than the whole.
void LxdSwapDO::SetSizes(DWORD compact, DWORD full, DWORD viewData, DWORD dataFolders) {
    m_compactSize = compact;
    m_fullSize = full;
    m_viewDataSize = viewData;
    m_dataFoldersSize = dataFolders;
}

void LxdSwapDO::GetSizes(DWORD& compact, DWORD& full) const {
    compact = m_compactSize;
    full = m_fullSize;
}

DWORD LxdSwapDO::GetCompactSize() const { return m_compactSize; }
DWORD LxdSwapDO::GetSizeOfViewData() const { return m_viewDataSize; }
