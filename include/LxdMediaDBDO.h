#pragma once
// An item of the media database as a data object (kind 10): the record of the "media" table
// (where the item's data lie) and the book's media object that shows it, to which names, types,
// authors and pages are passed on.
#include "LxdExport.h"
#include <memory>
#include <string>
#include <vector>

#include "LxdMediaDO.h"

class LxdMediaDB;

class LXD_API LxdMediaDBDO : public LxdMediaDO {
public:
    // Kind 10, supplier kind 8, no id, no media object, every field empty.
    LxdMediaDBDO();
    // As the default, with a copy of the id (none for null); the supplier kind stays the base's.
    explicit LxdMediaDBDO(const LxdDOID* id);
    // Its own copies of the id and of the media object; the same media database.
    LxdMediaDBDO(const LxdMediaDBDO& other);
    LxdMediaDBDO& operator=(const LxdMediaDBDO&) = delete;
    ~LxdMediaDBDO() override;

    // ---- The record's operations ----
    // 3 with an object that is not a media object; under sorting order 3 media-type rank first,
    // then name; otherwise name first, then media-type rank.
    eCompareResult Compare(LxdDO& other, bool full) override;
    LxdMediaDBDO* clone() const override;
    // The media object's name.
    std::wstring GetName(WORD flags) override;
    // Both media-database items with ids of the same value, whatever their media objects.
    bool IsSameDO(LxdDO& other) override;
    // From a book: its library's media database; nothing otherwise.
    void Init(LxdDSFactory* factory) override;
    // The item's own fields from the "media" table; any other table loads the media object.
    bool LoadData(LxdTable* table) override;
    // The item's own fields into the "media" table; any other table saves the media object.
    bool SaveData(LxdTable* table) override;
    // The item's id; with `create` and none yet, an id of 0xFFFFFFFF is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Keeps a copy of the id; false for null.
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;

    // ---- The media object's operations ----
    // The media object's media-tab page into `dir`, written here unless the media object wrote
    // it; `result` the page's file name as the output names it.
    bool PrepareData(std::wstring& dir, std::wstring& result, std::wstring& fileName, bool force,
                     bool* alreadyPrepared) override;
    bool LoadToWstring(std::wstring& dir, std::wstring& text, std::int32_t* length) override;
    WORD GetField(const char* field, std::vector<std::wstring>& values) override;
    int GetMediaType() const override;
    WORD GetMediaFormat() override;
    void SetMediaType(int type) override;
    void SetMediaFormat(WORD format) override;
    eMOType GetMOType() override;
    std::wstring GetAuthor() override;
    std::wstring GetCopyrightDate() override;
    std::wstring GetCopyrightOwner() override;
    LxdBookDO* GetBookDO() override;
    LxuDOList* GetAncestors() override;
    LxdDO* GetParent() override;
    using LxdMediaDO::GetName;
    // Stores the flag and passes it to the media object.
    void UseLongName(bool use) override;
    // True: every item appears in the media tab.
    bool ShowInMediaTab() override;
    // The media object's answer; the base's without one.
    ePrintableEnum IsPrintable(WORD format, bool ownFormat) override;
    // The media object's answer; false without one.
    bool SetOverrideIsPlayable(WORD format, bool playable) override;
    // The media object's score (this object's own without one).
    unsigned char GetScore() const override;
    std::wstring GetDisplayName(bool unused) override;
    // The id's value; 0 without an id.
    DWORD GetMediaDBID() override;
    // A clone of the media object, owned by the caller; null without one.
    LxdDO* ConvertForBinder() override;

    // ---- Own operations ----
    using LxdMediaDO::PrepareFullScreenData;
    using LxdMediaDO::PrepareMediaTabData;
    // The media object's full-screen page (always made anew); the flag is not written.
    bool PrepareFullScreenData(const std::wstring& dir, std::wstring& result, bool* alreadyPrepared);
    // Empty: the media tab's page comes through PrepareData.
    std::wstring PrepareMediaTabData(std::wstring& dir, std::wstring& fileName, std::wstring& mediaFile,
                                     bool force);

    // Replaces the media object by a clone of `object` and takes its name; false (and no media
    // object) when the object is not a media object. The caller keeps `object`.
    bool SetMediaDO(LxdDO* object);
    // The media object, still owned by this object; null before SetMediaDO.
    LxdMediaDO* GetMediaDO();

protected:
    // CPYRGHTID and PHOTOGRID of the item's record in the library's media table; false, and
    // nothing changed, without a media database, table or record.
    bool LoadMediaDBFields();

    std::unique_ptr<LxdDOID> m_mediaDBID;
    LxdMediaDB* m_mediaDB = nullptr; // the library's, not owned
    std::unique_ptr<LxdMediaDO> m_mediaDO;
    DWORD m_copyrightID = 0;
    DWORD m_photographerID = 0;
    BYTE m_format = 0;
    BYTE m_location = 0;
    std::wstring m_viewData; // for a data file, its path relative to the table's folder
    std::wstring m_reservedText1;
    std::wstring m_reservedText2;
    bool m_mediaDBFieldsLoaded = false;
    bool m_reservedFlag1 = false;
    bool m_reservedFlag2 = false;
};
