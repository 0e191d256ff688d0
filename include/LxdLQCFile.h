#pragma once
// The purchase descriptor "book.lqc" of a book folder: how the book was sold and may be fetched
// again, as thirteen lines of key "=" value in a fixed order. The book compiler writes it and
// rewrites it when the book's title changes; installation reads it. The key names are exported
// for host programs, together with five further purchase details that the file does not carry.
#include "LxdExport.h"
#include <cstdint>
#include <string>

// How a book was acquired; its values belong to the purchase-rights records. The descriptor's
// writer treats one value apart: a purchase that includes updates for a period.
enum ePurchaseType : std::int32_t {
    LXD_PURCHASE_WITH_UPDATES = 3,
};

// The keys of the file in their order: KEY(accessor suffix, key text, member of LxdLQCFile).
// clang-format off
#define LXD_LQC_FILE_KEYS(KEY)                                                 \
    KEY(PurchaseType, "PurchaseType", m_purchaseType)                          \
    KEY(BookISBN, "BookISBN", m_bookISBN)                                      \
    KEY(BookName, "BookTitle", m_bookTitle)                                    \
    KEY(PurchaseSiteID, "PurchaseSiteID", m_purchaseSiteID)                    \
    KEY(PurchaseSiteName, "PurchaseSiteName", m_purchaseSiteName)              \
    KEY(PurchaseDate, "PurchaseDate", m_purchaseDate)                          \
    KEY(PurchaseNumber, "TransactionNumber", m_purchaseNumber)                 \
    KEY(Redownloadable, "ReDownloadable", m_redownloadable)                    \
    KEY(DownloadURL, "DownloadURL", m_downloadURL)                             \
    KEY(DownloadSize, "DownloadSize", m_downloadSize)                          \
    KEY(DownloadUser, "Username", m_downloadUser)                              \
    KEY(DownloadPassword, "Password", m_downloadPassword)                      \
    KEY(UpdatesForPeriod, "UpdatesForPeriod", m_updatesForPeriod)

// Purchase details named for the hosts only: NAME(accessor suffix, text).
#define LXD_LQC_HOST_NAMES(NAME)                                               \
    NAME(SourceType, "Source")                                                 \
    NAME(UpdatesNumberOf, "UpdatesNumberOf")                                   \
    NAME(UpdatesUpToVersion, "UpdatesThroughVersion")                          \
    NAME(UpdatesUpToDate, "UpdatesThroughDate")                                \
    NAME(SubscriptionCount, "SubscriptionCount")
// clang-format on

// Get<suffix>StringConst(): a new copy of the name.
#define LXD_DECLARE_LQC_KEY(name, text, member) LXD_API std::wstring Get##name##StringConst();
#define LXD_DECLARE_LQC_NAME(name, text) LXD_API std::wstring Get##name##StringConst();
LXD_LQC_FILE_KEYS(LXD_DECLARE_LQC_KEY)
LXD_LQC_HOST_NAMES(LXD_DECLARE_LQC_NAME)
#undef LXD_DECLARE_LQC_KEY
#undef LXD_DECLARE_LQC_NAME

/*
 * The values are plain text members that the compiler sets and reads directly. What the file
 * holds is one line per value, so a line end inside a value is written as a blank; a value is
 * everything after the first "=" of its line, trimmed, so it may itself hold "=". The download
 * password is held in the clear here but never stored so: a non-empty one is written in the
 * protected form of lxu::ProtectSecret and opened again on reading (a legacy plain one is read
 * as it is, one that this user cannot open reads empty).
 */
class LxdLQCFile {
    std::wstring m_dir;
    std::wstring m_path;

public:
    // Folder, path and every value empty.
    LxdLQCFile();
    virtual ~LxdLQCFile();

    // The folder of the file; the path becomes folder + separator + "book.lqc".
    void SetDir(std::wstring& folder);
    const std::wstring& GetPath() const { return m_path; }
    // Fills the values of the keys the file names (any order; other lines are ignored, a key
    // without "=" empties its value, the last of a repeated key wins); the others keep theirs.
    // False, nothing changed, when the file cannot be read.
    bool Read();
    // Replaces the file with the thirteen lines, in order, through a temporary file: a failure
    // (the folder missing or not writable, the password not protectable) leaves any older file
    // as it was and answers false.
    bool Write();

#define LXD_LQC_MEMBER(name, text, member) std::wstring member;
    LXD_LQC_FILE_KEYS(LXD_LQC_MEMBER)
#undef LXD_LQC_MEMBER

private:
    // The member of a key (exact comparison, letter case included); null for any other text.
    std::wstring* GetValueByKey(std::wstring key);
};
