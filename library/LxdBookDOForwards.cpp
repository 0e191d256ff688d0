// The book record's questions handed to the opened book, defined from the lists of
// LxdBookDOForwards.h. The book is looked up on every call: the library may drop it at any time.
#include "LxdBookDO.h"

// The record's method and the book's may have different names, hence the separate op. Without an
// opened book the text is empty.
#define LXD_BOOKDO_DEFINE_TEXT(name, op)                                                              \
    std::wstring LxdBookDO::name() {                                                                  \
        LxdBook* book = GetBook();                                                                    \
        return book ? book->op() : std::wstring();                                                    \
    }
// For book methods that fill a string passed to them: the record's method returns that string
// instead, empty when there is no book.
#define LXD_BOOKDO_DEFINE_FILLED(name)                                                                \
    std::wstring LxdBookDO::name() {                                                                  \
        std::wstring value;                                                                           \
        if (LxdBook* book = GetBook()) book->name(value);                                             \
        return value;                                                                                 \
    }
// Without a book the result is Type{}, which for a number is 0, so callers cannot tell it from a
// real zero. The cast lets the book's own return type differ from Type.
#define LXD_BOOKDO_DEFINE_VALUE(name, Type)                                                           \
    Type LxdBookDO::name() {                                                                          \
        LxdBook* book = GetBook();                                                                    \
        return book ? static_cast<Type>(book->name()) : Type{};                                       \
    }
// False means either that no book is open or that the book itself answered false.
#define LXD_BOOKDO_DEFINE_CALL(name, op, Arg)                                                         \
    bool LxdBookDO::name(Arg value) {                                                                 \
        LxdBook* book = GetBook();                                                                    \
        return book && book->op(value);                                                               \
    }

// Each list expands its entries through the macro given, so a method added to a list in the header
// gets its definition here.
LXD_BOOKDO_TEXTS(LXD_BOOKDO_DEFINE_TEXT)
LXD_BOOKDO_FILLED_TEXTS(LXD_BOOKDO_DEFINE_FILLED)
LXD_BOOKDO_VALUES(LXD_BOOKDO_DEFINE_VALUE)
LXD_BOOKDO_CALLS(LXD_BOOKDO_DEFINE_CALL)
LXD_BOOKDO_SHELF_CALLS(LXD_BOOKDO_DEFINE_CALL)

void LxdBookDO::SetMergingLevel(WORD level) {
    // Written out by hand because it takes a value and returns nothing, which none of the macros
    // above covers.
    if (LxdBook* book = GetBook()) book->SetMergingLevel(level);
}
