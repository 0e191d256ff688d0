#pragma once
// One row of a disk-swap table (kind 19): a book of the product disk set with its sizes and, on
// the reader's machine, how it is installed and what is to happen to it. The name is the book's
// title. The same record reads and writes both variants of the table: the disk's (with the
// book's VERSION) and the hard disk's (with INSTSTATUS, INSTACTION and ROWNUM); a table is the
// hard-disk variant when it has the field INSTACTION.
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
    // Keeps nothing.
    void Init(LxdDSFactory* factory) override;
    // Reads ISBN, DISKNAME, DISKNUM, FULLSIZE, COMPCTSIZE, VDATASIZE and DATADIRSIZ where present,
    // then INSTSTATUS, INSTACTION and ROWNUM (hard-disk variant) or VERSION (disk variant), then
    // the name. Single reads are not checked; false only without a table.
    bool LoadData(LxdTable* table) override;
    // Writes the same fields (status and action as one byte each) and the name; COPYMEDIA, a
    // reserved flag, is kept 0. Single writes are not checked; false only without a table.
    bool SaveData(LxdTable* table) override;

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
    DWORD GetSizeOfViewData() const;

    // The full size for planning. Unless `cdlessMode`, numbered media folders of more than
    // 0xA00000 bytes stay on the disk: `mediaIncluded` false and the full size less theirs.
    // Otherwise `mediaIncluded` true and the full size. The record is not changed.
    DWORD GetFullSize(bool cdlessMode, bool& mediaIncluded) const;
    // Bytes the book takes in that status: the full size for 1-3, the compact size for 4-6,
    // else 0.
    DWORD GetSize(eBookInstallStatus status) const;
    // Bytes the action adds to the hard disk (negative: frees): 2 the full size, 3 the compact
    // size, 4 less the compact size whatever the status, 5 compact less full, 6 full less
    // compact; 0 for 1 and anything else.
    float GetChangeSize(eBookChange action) const;
    // The status the stored action leads to: the stored status for 1, 1 for 2 and 6, 4 for 3 and
    // 5, 7 for 4, else 0.
    eBookInstallStatus GetDesiredInstallStatus() const;
    // Sets the action that leads from the stored status to `wished` (0 keeps the book as it is);
    // a wish above 7, or a stored status other than 1, 4 and 7 for a wish other than 0, leaves
    // the action as it is.
    void SetDesiredInstallStatus(eBookInstallStatus wished);
    // Sets the action that carries out a wish (1 keep, 2 full, 3 compact, 4 remove) from the
    // stored status; a wish outside 1-4, or a stored status outside 1-7 for a wish other than
    // keep, leaves the action as it is.
    void SetDesiredInstallStatus(eBookChange wish);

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
