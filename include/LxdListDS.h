#pragma once
// List suppliers: suppliers whose records form one ordered list, walked from either end, one
// step at a time, by number, by a search text or by another object. Every record is handed out as
// a new data object owned by the caller; positions and numbers count from 1.
#include "LxdExport.h"
#include <optional>
#include <string>

#include "LxdDS.h"

// The interface of list suppliers, with its default answers.
class LXD_API LxdListDS : public LxdDS {
public:
    // How the last trial of an iterating supplier went, as a merged list tells it.
    enum eIterationResult : std::int32_t {
        IR_BEFORE = 0,             // the trial object lies before the wanted place
        IR_BEYOND = 1,             // the trial object lies beyond it
        IR_RESTART = 2,
        IR_DONE = 3,               // the search is over
        IR_DROP_LESS = 4,          // drop objects less than the given one
        IR_TRIAL = 5,              // a trial is under way
        IR_PLACE = 6,              // place the list at the given object
        IR_RESTART_AND_PLACE = 7
    };

    explicit LxdListDS(eDSType kind);
    ~LxdListDS() override;

    // Adds the object's record; true and nothing added in the base.
    virtual bool AddDO(LxdDO& object);
    // Deletes the object's record; true and nothing deleted in the base.
    virtual bool DeleteDO(LxdDO& object);
    // The entry after / before the current one; the argument stands for the current entry.
    virtual LxdDO* GetNext(LxdDO& object) = 0;
    virtual LxdDO* GetPrevious(LxdDO& object) = 0;
    // The entry found for a search text between two positions (0: from the start, to the end);
    // `toLast` gives the last entry for a text after every entry. Null in the base.
    virtual LxdDO* GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast);
    // GetByString of the object's name (to last); null for no object.
    virtual LxdDO* GetByDO(LxdDO* object, DWORD first, DWORD last);
    virtual LxdDO* ResultOfLastIteration(eIterationResult result, LxdDO* object);
    virtual bool SupportsIterating();
    virtual LxdDO* DoIteration();
    // The n-th entry; null when there is none.
    virtual LxdDO* GetByNumber(std::int32_t n) = 0;
    // The number of entries; the two further counts belong to the query and id-list suppliers.
    virtual DWORD GetNumOfResults(DWORD& first, DWORD& second) = 0;
    virtual LxdDO* GetStart() = 0;
    virtual LxdDO* GetEnd() = 0;
    // Deletes the current record, which `object` stands for.
    virtual bool Delete(LxdDO& object) = 0;
    // The position of the current entry.
    virtual DWORD GetPosition() = 0;

protected:
    // Appends the object as a new record: an id that is missing or taken in the table is
    // replaced by GetNewID (false when none can be had); false when the append fails.
    bool AppendDO(LxdDO& object);
};

// Every record of the table in record-number order.
class LXD_API LxdSeqListDS : public LxdListDS {
public:
    explicit LxdSeqListDS(eDSType kind);
    ~LxdSeqListDS() override;

    // The object's fields into the table's current record, whatever it is, written through.
    bool SaveDO(LxdDO* object) override;
    bool AddDO(LxdDO& object) override;
    LxdDO* GetNext(LxdDO& object) override;
    LxdDO* GetPrevious(LxdDO& object) override;
    LxdDO* GetByNumber(std::int32_t n) override;
    // Both further counts 0; the table's record count.
    DWORD GetNumOfResults(DWORD& first, DWORD& second) override;
    LxdDO* GetStart() override;
    LxdDO* GetEnd() override;
    // Deletes the table's current record; false when the table refuses.
    bool Delete(LxdDO& object) override;
    // The table's current record number.
    DWORD GetPosition() override;
};

// Every record in the order of one index tag. The list remembers the record it last handed out
// and refuses to step (null) when the table was moved in between; a Delete remembers the IDs of
// the deleted record's neighbours so that the walk can go on from them.
class LXD_API LxdTagListDS : public LxdListDS {
public:
    explicit LxdTagListDS(eDSType kind);
    ~LxdTagListDS() override;

    // Seeks the object's id on the tag "ID" and writes the object there; false when not found.
    bool SaveDO(LxdDO* object) override;
    bool AddDO(LxdDO& object) override;
    // Seeks the object's id on "ID", then Delete; false (table back where it was) when not found.
    bool DeleteDO(LxdDO& object) override;
    LxdDO* GetNext(LxdDO& object) override;
    LxdDO* GetPrevious(LxdDO& object) override;
    // Lands on the first entry at or after the cleaned, upper-cased text (the positions are not
    // used); a text after every entry gives null, or the last entry with `toLast`.
    LxdDO* GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast) override;
    LxdDO* GetByNumber(std::int32_t n) override;
    DWORD GetNumOfResults(DWORD& first, DWORD& second) override;
    LxdDO* GetStart() override;
    LxdDO* GetEnd() override;
    // Deletes the current record and packs the table at once; over the "annotation" table the
    // object's AboutToDeleteDOFromDB runs first.
    bool Delete(LxdDO& object) override;
    // The position of the current entry along the tag.
    DWORD GetPosition() override;
    // The tag whose order the list follows (a copy is kept); always true.
    virtual bool SetTag(const char* tag);
    // Seek the key on the list's tag and write the object into that record; false when not
    // found. A null text key writes into the current record.
    virtual bool SaveDOByKey(LxdDO* object, DWORD key);
    virtual bool SaveDOByKeyString(LxdDO* object, std::wstring* key);

    using LxdListDS::GetNext;
    using LxdListDS::GetPrevious;
    // One step from the current entry.
    LxdDO* GetNext();
    LxdDO* GetPrevious();
    // Seeks a number on the list's tag; when found the record is remembered.
    bool SeekKey(DWORD key);
    // The record with the number / the text (taken as it is) on the list's tag; null when absent.
    LxdDO* GetByKey(const DWORD& key);
    LxdDO* GetByKeyString(const std::wstring& key);

protected:
    // The list's tag, or null (record-number order) before SetTag.
    const char* Tag() const;
    // The object's fields into the current record, written through; false when the table refuses.
    bool WriteInto(LxdDO& object);
    // The table stands where the walk left it.
    bool StandsOnRemembered();
    void Remember();
    // Remembers and loads the table's current record.
    LxdDO* TakeCurrent();
    // After a Delete left the table on no record: loads the remembered neighbour (-1: none) and
    // clears it.
    LxdDO* ResumeFrom(std::int32_t& neighbourID);
    // The ID field of the current record as the signed value the neighbour memory keeps; -1
    // when it cannot be read.
    std::int32_t CurrentSignedID();
    // Steps 3-5 of a deletion: the notes hook, the delete, the pack, the new current record.
    bool DeleteCurrentAndPack(LxdDO& object);
    // The number of entries the fractional positions are counted over.
    DWORD EntryCount();

    std::optional<std::string> m_tag;
    std::int32_t m_currentRec = 0;
    std::int32_t m_nextID = -1;
    std::int32_t m_prevID = -1;
};

// The records of one tag that share one key value (the first part of the tag's key), in tag
// order: a book's entries, the notes of an article, the members of a packet. The list counts its
// records once and keeps the count current across its own AddDO and Delete.
class LXD_API LxdTagValueListDS : public LxdTagListDS {
public:
    // Width of the key value in the tag's key.
    enum eValueKind : DWORD { VALUE_DWORD = 1, VALUE_WORD = 2, VALUE_BYTE = 3 };
    static constexpr DWORD kNone = 0xFFFFFFFF;

    explicit LxdTagValueListDS(eDSType kind);
    ~LxdTagValueListDS() override;

    // Sets the key before the first navigation (after the table and the tag): its value, the
    // value's width and, for a two-part key, the second part (kNone: one part). Forgets the
    // count and the first record.
    void SetKey(DWORD value, DWORD valueKind, DWORD secondKey = kNone);

    bool AddDO(LxdDO& object) override;
    LxdDO* GetNext(LxdDO& object) override;
    LxdDO* GetPrevious(LxdDO& object) override;
    // Both further counts 0; the number of records with the key value.
    DWORD GetNumOfResults(DWORD& first, DWORD& second) override;
    LxdDO* GetStart() override;
    LxdDO* GetEnd() override;
    bool Delete(LxdDO& object) override;

    using LxdTagListDS::GetNext;
    using LxdTagListDS::GetPrevious;
    // Seeks the first record with the key value, or (first false) the next one after the current.
    bool SeekValue(bool first);
    // The ID field of the current record; 0 when it cannot be read.
    DWORD GetCurrentID();

private:
    // The record number of the first record with the key value (kNone: none), found once.
    DWORD FindFirstValueRecord();
    // One entry back, not past the first record with the key value.
    bool SkipBackWithinValue();

    DWORD m_keyValue = kNone;
    DWORD m_secondKey = kNone;
    DWORD m_valueKind = 0;
    DWORD m_resultCount = kNone;
    DWORD m_firstRecord = kNone;
};
