#pragma once
// A reader's note on one article of a book (kind 14, supplier kind 10): a named text with a
// creation and a modification date, filed in one of the book's note packets (packet 1 is the
// reader's own) and stored as one record of the book's notes table "annotation". The same object
// reads and writes the notes of a packet kept for export or import ("anofpackt") and the
// briefcase's records of notes. It keeps its article's note count, shows itself as a block in
// its article's page or as a page of its own, and previews a note style.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdMediaDO.h"
#include "lxu/date.h"

class LxdAnnotationPacketDO;
class LxdBook;
class LxdDS;
class LxdTable;
enum eAnnotationPlace : std::int32_t; // 1 the article text's start, 2 its end, 3 a paragraph

class LXD_API LxdAnnotationDO : public LxdMediaDO {
public:
    // No id, no book id, empty content, cleared dates, packet 0, paragraph 0, a new record.
    LxdAnnotationDO();
    // Every member copied; owned ids as new objects.
    LxdAnnotationDO(const LxdAnnotationDO& other);
    // A new note on the article (its book and id) in the packet (its id); the library stays unset.
    LxdAnnotationDO(LxdMediaDO* article, LxdAnnotationPacketDO* packet);
    // A stored note of the book, loaded by its id from the book's notes table.
    LxdAnnotationDO(LxdBook* book, const LxdDOID* id);
    // A note known by the number in the text.
    explicit LxdAnnotationDO(std::wstring& id);
    LxdAnnotationDO& operator=(const LxdAnnotationDO& other);
    ~LxdAnnotationDO() override;

    LxdAnnotationDO* clone() const override;
    // Another note with the same id in the same book.
    bool IsSameDO(LxdDO& other) override;
    // The factory as the note's library, or as its book (and the book's library).
    void Init(LxdDSFactory* factory) override;
    // The record shape of the table ("annotation", "anofpackt" or "briefcase").
    bool LoadData(LxdTable* table) override;
    // False (nothing written) without an article id, and for the briefcase without its ids.
    bool SaveData(LxdTable* table) override;
    // "briefcase": the binder id; another table name: the note's id (made when `create`).
    LxdDOID* GetID(std::wstring* which, bool create) override;
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;
    // Lowers the article's note count and removes an imported packet left without notes.
    bool AboutToDeleteDOFromDB() override;
    // The note's page: its block and a link back to its article (display type 2), or the
    // article's page at the note (type 1).
    using LxdMediaDO::PrepareData;
    bool PrepareData(std::wstring& dir, std::wstring& result, std::wstring& fileName, bool force,
                     bool* cancelled) override;
    bool LoadToWstring(std::wstring& dir, std::wstring& text, std::int32_t* length) override;
    int GetMediaType() const override;
    WORD GetMediaFormat() override;
    eMOType GetMOType() override;
    LxdBookDO* GetBookDO() override;
    // A new article object of the note's article, owned by the caller.
    LxdDO* GetParent() override;
    bool IsChildOf(LxdMediaDO* parent) override;
    // The article's name, or the note's name, " - " and the article's name.
    std::wstring GetDisplayName(bool articleOnly) override;
    std::wstring GetFileName() override;

    std::wstring GetContent() const;
    void SetContent(const std::wstring& content);
    LxuDate GetCreationDate() const;
    void SetCreationDate(const LxuDate& date);
    LxuDate GetModifiedDate() const;
    void SetModifiedDate(const LxuDate& date);
    DWORD GetPacketID() const;
    void SetPacketID(DWORD id);
    // The paragraph the note is attached to (0: the article as a whole).
    virtual BYTE GetParagraphNo();
    void SetParagraphNo(BYTE paragraph);
    void SetIsForExport(bool forExport);
    bool GetIsForExport() const;
    void SetIsNewRecord(bool isNew);
    // The id of the article the note is on; 0 when none.
    DWORD GetArticleID() const;
    void SetArticleID(DWORD id);
    bool IsFromMyAnnotationPacket() const;
    // Adds (or removes) one note on the article's count; true when its record was written.
    bool UpdateNumberOfAnnotations(bool add);

    // Where the note goes in its article's page, and its HTML block there (empty: nothing to
    // show); `fullForm` forces the full block.
    virtual eAnnotationPlace GetAnnotationPlace();
    virtual std::wstring PrepareData(bool fullForm);
    // Writes the preview page of a note style with the sample values; true when it was written.
    bool PrepareDataSample(std::wstring& dir, std::wstring& style, std::wstring& result, std::wstring& name,
                           std::wstring& content, std::wstring& packetName, std::wstring& description,
                           std::wstring& author);

private:
    // The book's notes table, opened (made when `create`); the caller owns it.
    LxdTable* GetAnnotationTable(bool shared, bool create);
    LxdDS* GetPacketDS();
    bool CheckIfAreDeletingLastAnnotationOfPacket();
    std::wstring GetButtonLink(std::wstring link, std::wstring picture, std::wstring* toolTip);
    std::wstring GetEditbuttonLink(std::wstring* toolTip);
    std::wstring GetDeletebuttonLink(std::wstring* toolTip);
    std::wstring GetIcon();
    std::wstring GetAttributesText(std::wstring& part);

    std::unique_ptr<LxdDOID> m_noteID;
    std::unique_ptr<LxdBookID> m_bookID;
    std::wstring m_content;
    LxuDate m_created;
    LxuDate m_modified;
    DWORD m_packetID = 0;
    BYTE m_paragraph = 0;
    bool m_newRecord = true;
    std::wstring m_articleName;
    bool m_forExport = false;
};
