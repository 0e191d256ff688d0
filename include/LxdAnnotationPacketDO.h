#pragma once
// A packet of notes (kind 15): a record of the book's "anpackets" table, or of the library's
// "anpcktinfo" table while the packet is seen for import or export. Packet 1 is the reader's
// own packet, named by the reader's own-title preference. As a parent, a packet's supplier
// (kind 16) gives its notes.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdDO.h"
#include "lxu/date.h"

class LxdBook;
class LxdBookDO;
class LxdLibrary;

class LXD_API LxdAnnotationPacketDO : public LxdHierarchicalDO {
public:
    // Kind 15, supplier kind 16; no id, cleared dates, empty texts. With a book record: its ISBN,
    // name and book, and when it has a book, that book's library and id.
    explicit LxdAnnotationPacketDO(LxdBookDO* bookRecord = nullptr);
    // Its own copies of the ids.
    LxdAnnotationPacketDO(const LxdAnnotationPacketDO& other);
    LxdAnnotationPacketDO& operator=(const LxdAnnotationPacketDO& other);
    ~LxdAnnotationPacketDO() override;

    LxdAnnotationPacketDO* clone() const override;
    // The own packet: the library's own-title preference ("" without a library), whatever NAME
    // holds; any other packet: its name.
    std::wstring GetName(WORD flags) override;
    // A packet other than the own one whose sort name comes out empty gets U+0001 as its sort
    // name, so that it sorts after the own packet (whose sort name is empty) and before every
    // named packet.
    void SetName(const std::wstring& name) override;
    // Another packet with the same id value; false when either has no id.
    bool IsSameDO(LxdDO& other) override;
    // The library as factory: keeps it and nothing else changes. Any other factory: its book (if
    // it is one), that book's library and id.
    void Init(LxdDSFactory* factory) override;
    // "anpackets" (by the table's file name): ID and MODDATE; any other table is "anpcktinfo":
    // ISBN, BOOKNAME, and the packet is marked for import or export. Then CREATDATE, DESCRIPT,
    // AUTHOR and NAME. Always true with a table.
    bool LoadData(LxdTable* table) override;
    // The same fields back, but not ID: the supplier that appends the record gives it its id.
    bool SaveData(LxdTable* table) override;
    // With `create` and no id yet, an id 0xFFFFFFFF (no record yet) is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Keeps a copy of the given id; false for null.
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;

    LxuDate GetCreationDate() const;
    void SetCreationDate(const LxuDate& date);
    LxuDate GetModifiedDate() const;
    void SetModifiedDate(const LxuDate& date);
    std::wstring GetDescription() const;
    void SetDescription(const std::wstring& text);
    std::wstring GetAuthor() const;
    void SetAuthor(const std::wstring& text);
    std::wstring GetISBN() const;
    void SetISBN(const std::wstring& text);
    std::wstring GetBookName() const;
    void SetBookName(const std::wstring& text);
    bool GetIsForImportExport() const;
    void SetIsForImportExport(bool value);
    // 15 and 8 (HTML).
    BYTE GetMediaType() const;
    BYTE GetMediaFormat() const;

    // The id's value, 0 without an id.
    DWORD GetPacketID() const;
    bool IsMyAnnotationPacket() const;
    // Makes the id 1.
    void SetToMyAnnotationPacket();
    // Null: nothing. Otherwise the book, its library and its id.
    void SetBook(LxdBook* book);
    // The book's folder name; "" without a book.
    std::wstring GetBookDir() const;
    // Whether the book's supplier of this packet's notes gives at least one note; false without
    // a book.
    bool HasAnnotations();

private:
    std::unique_ptr<LxdDOID> m_id;
    LxdLibrary* m_library = nullptr; // not owned
    LxdBook* m_book = nullptr;       // not owned
    std::unique_ptr<LxdBookID> m_bookID;
    LxuDate m_creationDate;
    LxuDate m_modifiedDate;
    std::wstring m_author;
    std::wstring m_description;
    std::wstring m_isbn;
    std::wstring m_bookName;
    bool m_forImportExport = false;
};
