#pragma once
// The list supplier of kind 9: the library's book records, each given out as the root object of
// its book's tree; books that are not available are skipped while walking. It holds no cursor of
// its own: positions are those of the library's records supplier, which it holds for its life.
#include "LxdExport.h"

#include "LxdListDS.h"

class LxdLibrary;
class LxdTagListDS;

class LXD_API LxdBookListDS : public LxdListDS {
public:
    explicit LxdBookListDS(eDSType kind);
    // Gives the records supplier back to the library.
    ~LxdBookListDS() override;

    // Keeps the library and takes its records supplier (kind 1); false when there is none.
    bool SetLibrary(LxdLibrary* library);

    bool SaveDO(LxdDO* object) override;
    LxdDO* GetNext(LxdDO& object) override;
    LxdDO* GetPrevious(LxdDO& object) override;
    // The n-th record's root object, available or not.
    LxdDO* GetByNumber(std::int32_t n) override;
    DWORD GetNumOfResults(DWORD& first, DWORD& second) override;
    LxdDO* GetStart() override;
    LxdDO* GetEnd() override;
    // The list cannot be changed through this supplier.
    bool Delete(LxdDO& object) override;
    DWORD GetPosition() override;

private:
    // The root object of the record's book tree (the record is deleted); null without one.
    LxdDO* RootOf(LxdDO* record);
    // From `record` on, the first record of an available book, stepping forwards or backwards.
    LxdDO* SkipUnavailable(LxdDO* record, bool forwards);
    // Whether the object's book number lies within the list of opened books.
    bool WithinBookList(LxdDO& object);

    LxdLibrary* m_library = nullptr;
    LxdTagListDS* m_inner = nullptr;
};
