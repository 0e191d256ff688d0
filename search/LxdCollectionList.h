#pragma once
// The collections a search control has open: per search language, the engine handle of each
// book's collection, known by the book's id. A book is recorded at most once per language.
//
// A collection lives in the book's "query" folder, which must lie inside the book's own folder
// (the library's data folder for the briefcase): a stored folder that is a full path elsewhere
// or climbs out with ".." is refused, and nothing is made.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class LxdBook;
class LxdQryControlVerity;
enum eSearchLanguage : std::int32_t;
enum eDriveType : std::int32_t;

class LxdCollectionList {
public:
    explicit LxdCollectionList(LxdQryControlVerity* owner);
    LxdCollectionList(const LxdCollectionList&) = delete;
    LxdCollectionList& operator=(const LxdCollectionList&) = delete;
    // Closes every recorded collection.
    virtual ~LxdCollectionList();

    // The book's collection in its search language into `collection`: the recorded one, else
    // opened in the language's session. The briefcase's is opened, or made when its folder is
    // missing; another book's is made with `create` (false when its folder exists already) and
    // otherwise opened (false when its folder is missing). False, `collection` 0, when refused
    // or when the engine fails.
    bool Open(LxdBook* book, bool create, std::uint32_t& collection);
    // Closes the book's collection of the language and forgets it; true.
    bool Close(LxdBook* book, eSearchLanguage language);
    // The book's existing "query" folder, on the hard disk or else the product disk (its drive
    // into `drive`); empty when there is none.
    static std::wstring ExistingQryFolder(LxdBook* book, eDriveType& drive);
    // The recorded handle of the book in the language; 0 when none.
    std::uint32_t Find(LxdBook* book, eSearchLanguage language) const;

private:
    struct Entry {
        std::uint32_t bookId;
        std::uint32_t collection;
    };
    void Add(LxdBook* book, eSearchLanguage language, std::uint32_t collection);

    LxdQryControlVerity* m_owner;
    std::array<std::vector<Entry>, 17> m_entries;
};
