// The disk-swap row: plain field access.
#include "LxdSwapDO.h"

namespace {

constexpr eDSType kSwapSupplier = static_cast<eDSType>(10);

} // namespace

LxdSwapDO::LxdSwapDO() {
    m_doType = LXD_DO_SWAP;
    m_dsType = kSwapSupplier;
}

LxdSwapDO::LxdSwapDO(const LxdSwapDO& other) = default;
LxdSwapDO& LxdSwapDO::operator=(const LxdSwapDO& other) = default;
LxdSwapDO::~LxdSwapDO() = default;

LxdSwapDO* LxdSwapDO::clone() const { return new LxdSwapDO(*this); }

std::wstring LxdSwapDO::GetDiskName() const { return m_diskName; }
void LxdSwapDO::SetDiskName(const std::wstring& name) { m_diskName = name; }
std::wstring LxdSwapDO::GetISBN() const { return m_isbn; }
void LxdSwapDO::SetISBN(const std::wstring& isbn) { m_isbn = isbn; }
unsigned char LxdSwapDO::GetDiskNumber() const { return m_diskNumber; }
void LxdSwapDO::SetDiskNumber(unsigned char number) { m_diskNumber = number; }
DWORD LxdSwapDO::GetRowNumber() const { return m_rowNumber; }
void LxdSwapDO::SetRowNumber(DWORD number) { m_rowNumber = number; }
WORD LxdSwapDO::GetVersion() const { return m_version; }
void LxdSwapDO::SetVersion(WORD version) { m_version = version; }
eBookInstallStatus LxdSwapDO::GetInstallStatus() const { return m_installStatus; }
void LxdSwapDO::SetInstallStatus(eBookInstallStatus status) { m_installStatus = status; }
eBookChange LxdSwapDO::GetInstallAction() const { return m_installAction; }
void LxdSwapDO::SetInstallAction(eBookChange action) { m_installAction = action; }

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
