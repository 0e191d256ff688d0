#pragma once
// An article of a native book with everything a change to it has to carry: the tree fields the
// ordinary article object does not keep (note index, update action and sequence, the lists of
// embedded and referring articles, paragraph numbering) and its whole viewdata record. It is the
// unit of change of a highlight, of a title change and of the update packets (record kind 11).
#include "LxdExport.h"
#include <string>
#include <vector>

#include "LxdLQMediaDO.h"

enum eUpdateAction : std::int32_t;

class LXD_API LxdLQMediaUpdateDO : public LxdLQMediaDO {
public:
    // Every member empty or 0.
    LxdLQMediaUpdateDO();
    // The article part copied from the article; the members of the change empty or 0.
    explicit LxdLQMediaUpdateDO(const LxdLQMediaDO& article);
    // Copies every member, the byte lists whole.
    LxdLQMediaUpdateDO(const LxdLQMediaUpdateDO& other);
    LxdLQMediaUpdateDO& operator=(const LxdLQMediaUpdateDO& other);
    ~LxdLQMediaUpdateDO() override;

    LxdLQMediaUpdateDO* clone() const override;
    // The tree record (the book's or an update packet's) and the article's viewdata record,
    // from the viewdata table that the update action, the version and the session choose.
    bool LoadData(LxdTable* table) override;
    // The article's comparison first, then every member of the change; the first difference's
    // code goes into `difference`.
    bool HaveSameContent(LxdDO* other, LxdContentDifference* difference) override;
    // The tree fields into the table's current record and the viewdata into the matching viewdata
    // table. False when the viewdata could not be written, or could not be read when loaded (so
    // that nothing is written over it).
    bool SaveData(LxdTable* table) override;

    // The path in the book's folder of the file that the first (or second) viewable data names;
    // false when that data is not a file of the book or there is no book.
    bool GetLocalFilePath(bool first, std::wstring& path);
    // The object now belongs to that book: its viewable data goes to the book's own table.
    void ChangeBook(LxdBook* book);
    // True unless an article of the first level refers to this one (also for no referrers).
    bool IsNotMainArticle();

    eUpdateAction GetUpdateAction() const { return m_updateAction; }
    void SetUpdateAction(eUpdateAction action) { m_updateAction = action; }
    unsigned long GetSequenceNumber() const { return m_sequenceNumber; }
    void SetSequenceNumber(unsigned long number) { m_sequenceNumber = static_cast<DWORD>(number); }
    unsigned long GetReferenceListSize() const { return static_cast<unsigned long>(m_referenceList.size()); }
    // The object's own buffer of packed ids (not a copy); null when the list is empty.
    char* GetReferenceList() { return m_referenceList.empty() ? nullptr : m_referenceList.data(); }
    using LxdLQMediaDO::GetReferenceList;
    void SetIsEngineSession(bool engineSession) { m_engineSession = engineSession; }
    // The article's HTML or, for content kept in a file, the file's name.
    std::wstring GetViewableData() const { return m_viewableData; }
    void SetViewableData(const std::wstring& data) { m_viewableData = data; }
    // Where the viewable data lives (2: a file of the book, 3: the viewdata table).
    eLocation GetLocation() const { return m_location; }
    void SetLocation(eLocation location) { m_location = location; }

private:
    bool SaveViewableData(DWORD id, LxdTable* table);

protected:
    std::wstring m_userNote;
    // Carried along in copies and comparisons; nothing fills them.
    std::wstring m_furtherText1;
    std::wstring m_furtherText2;
    std::wstring m_furtherText3;
    eUpdateAction m_updateAction{};
    DWORD m_furtherValue = 0;
    std::wstring m_caption;
    std::wstring m_hotSpot;
    BYTE m_paragraphNumbering = 0;
    eLocation m_location{};
    WORD m_format = 0;
    std::wstring m_viewableData;
    eLocation m_secondLocation{};
    WORD m_secondFormat = 0;
    std::wstring m_secondViewableData;
    DWORD m_sequenceNumber = 0;
    bool m_bookChanged = false;
    std::vector<char> m_embeddedList;
    std::vector<char> m_referenceList;
    bool m_engineSession = false;
    // The viewdata table could not be opened when the object was loaded: what the object holds
    // is not the stored viewdata, and saving must not replace it.
    bool m_viewdataUnread = false;
};
