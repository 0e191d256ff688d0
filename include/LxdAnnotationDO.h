#pragma once
// A reader's note on one article of a book (kind 14), one record of the book's notes table
// "annotation". This is the part the grouped tree supplier relies on (the note's id, its
// article, its identity, its record); dates, packets, note counts and pages join it with the
// annotations subsystem.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdMediaDO.h"

enum eAnnotationPlace : std::int32_t; // 1 the article text's start, 2 its end, 3 a paragraph

class LXD_API LxdAnnotationDO : public LxdMediaDO {
public:
    // Kind 14, supplier kind 10; no id, no article, packet 0.
    LxdAnnotationDO();
    // Its own copies of the ids.
    LxdAnnotationDO(const LxdAnnotationDO& other);
    LxdAnnotationDO& operator=(const LxdAnnotationDO& other);
    ~LxdAnnotationDO() override;

    LxdAnnotationDO* clone() const override;
    // Another note with the same id in the same book.
    bool IsSameDO(LxdDO& other) override;
    // Keeps the factory as the note's book when it is one.
    void Init(LxdDSFactory* factory) override;
    // Reads PACKETID (where the table has it), ID, MOID and the base's NAME.
    bool LoadData(LxdTable* table) override;
    // Writes PACKETID (where the table has it), MOID and the base's fields; false without an
    // article. The record's ID is written by the supplier that appends it.
    bool SaveData(LxdTable* table) override;
    // The note's id; with `create` and none yet, one of 0xFFFFFFFF (no record yet) is made.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Takes the value of the given id as the note's id; false for null.
    bool SetID(LxdDOID* id) override;

    // The id of the article the note is on; 0 when none.
    DWORD GetArticleID() const;
    void SetArticleID(DWORD id);
    DWORD GetPacketID() const;
    void SetPacketID(DWORD id);

    // Where the note goes in its article's page, the paragraph it is attached to (0: the article
    // as a whole) and its HTML block there (empty: nothing to show), made under the display mode
    // the article copied onto it. Neutral here (the start of the text, no paragraph, no block);
    // the notes subsystem makes them the note's own.
    virtual eAnnotationPlace GetAnnotationPlace();
    virtual BYTE GetParagraphNo();
    using LxdMediaDO::PrepareData;
    virtual std::wstring PrepareData(bool fullForm);

protected:
    std::unique_ptr<LxdDOID> m_noteID;
    DWORD m_packetID = 0;
};
