#pragma once
// The publisher's update-report templates, read once from the library's "PublisherPrefs" table.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdLibrary.h"

class LxdPreferences;

class LXD_API LxdPublisherPreferences {
public:
    // No store, no library, three empty texts.
    LxdPublisherPreferences();
    // A copy takes the library and the texts, and opens a store of its own on the same table
    // (none when the original has none).
    LxdPublisherPreferences(const LxdPublisherPreferences& other);
    LxdPublisherPreferences& operator=(const LxdPublisherPreferences& other);
    // Closes the store; the library is left alone.
    virtual ~LxdPublisherPreferences();

    // Opens the table that the library finds (file type 20) and reads the three texts; a missing
    // key gives an empty text. False for a null library, no table or a store that cannot be
    // opened; a table that cannot be opened at all raises LxuException type 9.
    bool Init(LxdLibrary* library);

    // Copies of the texts read by Init ("UpdateReport", "UpdateReportTitle", "UpdateReportItem").
    std::wstring GetUpdateReportHTML();
    std::wstring GetUpdateReportTitleEntry();
    std::wstring GetUpdateReportItemEntry();

private:
    void LoadUpdateReportHTML();
    void LoadUpdateReportEntry();

    std::unique_ptr<LxdPreferences> m_pStore;
    LxdLibrary* m_pLibrary = nullptr;
    std::wstring m_reportHTML;
    std::wstring m_titleEntry;
    std::wstring m_itemEntry;
};
