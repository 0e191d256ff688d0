#pragma once
// Ids of data objects: one unsigned 32-bit value in a small polymorphic class, one class per kind
// of record. Ids are made with new, duplicated with clone and deleted through the virtual
// destructor; whoever stores an id it was given stores a clone of it. Comparisons and assignment
// look at the values only, whatever the classes of the two ids.
#include "LxdExport.h"
#include "lxu/types.h"

class LXD_API LxdDOID {
public:
    explicit LxdDOID(DWORD id);
    LxdDOID(const LxdDOID& other);
    virtual ~LxdDOID();

    // Unsigned comparisons of the two values.
    virtual bool operator>(const LxdDOID& other) const;
    virtual bool operator<(const LxdDOID& other) const;
    virtual bool operator==(const LxdDOID& other) const;
    // Copies the other's value; this id keeps its own class.
    virtual LxdDOID& operator=(const LxdDOID& other);
    // A new id of this id's class with the same value, owned by the caller.
    virtual LxdDOID* clone() const;
    virtual DWORD GetID() const;
    // Replaces the value and gives it back.
    virtual DWORD SetID(DWORD id);

private:
    DWORD m_id;
};

// The 32-bit number of a book of the library.
class LXD_API LxdBookID : public LxdDOID {
public:
    explicit LxdBookID(DWORD id);
    LxdBookID(const LxdBookID& other);
    LxdBookID& operator=(const LxdBookID& other) = default;
    ~LxdBookID() override;
    LxdBookID* clone() const override;

    using LxdDOID::operator==;
    // Whether both name the same book (non-virtual, for telling whether an object is of a book).
    bool operator==(const LxdBookID& other) const;
};

// A binder of the bookcase or an item of the briefcase.
class LXD_API LxdBinderID : public LxdDOID {
public:
    explicit LxdBinderID(DWORD id);
    LxdBinderID(const LxdBinderID& other);
    LxdBinderID& operator=(const LxdBinderID& other) = default;
    ~LxdBinderID() override;
    LxdBinderID* clone() const override;
};

// A bookshelf of the bookcase.
class LXD_API LxdBookShelfID : public LxdDOID {
public:
    explicit LxdBookShelfID(DWORD id);
    LxdBookShelfID(const LxdBookShelfID& other);
    LxdBookShelfID& operator=(const LxdBookShelfID& other) = default;
    ~LxdBookShelfID() override;
    LxdBookShelfID* clone() const override;
};

// An article or media object of one book: its number in the book's tree table. An article id of
// 0xFFFFFFFF stands for "no record yet"; a parent id of 0 for "no parent".
class LXD_API LxdLocalMOID : public LxdDOID {
public:
    explicit LxdLocalMOID(DWORD id);
    LxdLocalMOID(const LxdLocalMOID& other);
    LxdLocalMOID& operator=(const LxdLocalMOID& other) = default;
    ~LxdLocalMOID() override;
    LxdLocalMOID* clone() const override;
};

// A media type as the value of a query on media types; the int is taken as unsigned.
class LXD_API LxdMediaTypeID : public LxdDOID {
public:
    explicit LxdMediaTypeID(const int& type);
    LxdMediaTypeID(const LxdMediaTypeID& other);
    LxdMediaTypeID& operator=(const LxdMediaTypeID& other) = default;
    ~LxdMediaTypeID() override;
    LxdMediaTypeID* clone() const override;
};
