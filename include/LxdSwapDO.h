#pragma once
// One row of a disk-swap table (kind 19): a book of the product disk set with its sizes and, on
// the reader's machine, how it is installed and what is to happen to it. The name is the book's
// title. This is the part the factory relies on; the record and planning rules join it with the
// installation subsystem.
#include "LxdExport.h"
#include <string>

#include "LxdDO.h"

class LXD_API LxdSwapDO : public LxdDO {
public:
    // Kind 19, supplier kind 10; texts empty, numbers, status and action 0.
    LxdSwapDO();
    LxdSwapDO(const LxdSwapDO& other);
    LxdSwapDO& operator=(const LxdSwapDO& other);
    ~LxdSwapDO() override;

    LxdSwapDO* clone() const override;

    std::wstring GetDiskName() const;
    void SetDiskName(const std::wstring& name);
    std::wstring GetISBN() const;
    void SetISBN(const std::wstring& isbn);
    unsigned char GetDiskNumber() const;
    void SetDiskNumber(unsigned char number);
    DWORD GetRowNumber() const;
    void SetRowNumber(DWORD number);
    WORD GetVersion() const;
    void SetVersion(WORD version);
    eBookInstallStatus GetInstallStatus() const;
    void SetInstallStatus(eBookInstallStatus status);
    eBookChange GetInstallAction() const;
    void SetInstallAction(eBookChange action);
    // The sizes in bytes, in this argument order.
    void SetSizes(DWORD compact, DWORD full, DWORD viewData, DWORD dataFolders);
    // The compact size into `compact`, the full size into `full`.
    void GetSizes(DWORD& compact, DWORD& full) const;
    DWORD GetCompactSize() const;

protected:
    std::wstring m_diskName;
    std::wstring m_isbn;
    DWORD m_fullSize = 0;
    DWORD m_compactSize = 0;
    DWORD m_viewDataSize = 0;
    DWORD m_dataFoldersSize = 0;
    unsigned char m_diskNumber = 0;
    DWORD m_rowNumber = 0;
    WORD m_version = 0;
    eBookInstallStatus m_installStatus = LXD_INSTALL_NONE;
    eBookChange m_installAction = LXD_CHANGE_NONE;
};
