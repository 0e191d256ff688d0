#pragma once
// The id-valued query supplier: the template's list of id values of one query type (such as the
// media types), in the order of their names, showing only the values that the book uses. Its own
// table is the book's value table of the query type (ID and COUNT of every value the book uses);
// an inner list reads the template's id table for the names and the order. Values are handed out
// as query id values; the list cannot be added to, and Delete takes a value out of the book.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdListDS.h"

class LXD_API LxdQryIDDS : public LxdListDS {
public:
    // No template list yet.
    explicit LxdQryIDDS(eDSType kind);
    // Deletes the template list.
    ~LxdQryIDDS() override;

    // Nothing is written through this supplier: false.
    bool SaveDO(LxdDO* object) override;
    // The used value after (before) the given one in name order; null at the end, and for an
    // object that is no query id value or whose id the template lacks.
    LxdDO* GetNext(LxdDO& object) override;
    LxdDO* GetPrevious(LxdDO& object) override;
    // The first used value at or after the text in name order (the positions and the last
    // flag are not used); null when none follows.
    LxdDO* GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast) override;
    // No iteration, no numbering, no counts: null, and 0 with both counts 0.
    LxdDO* ResultOfLastIteration(eIterationResult result, LxdDO* object) override;
    bool SupportsIterating() override;
    LxdDO* DoIteration() override;
    LxdDO* GetByNumber(std::int32_t n) override;
    DWORD GetNumOfResults(DWORD& first, DWORD& second) override;
    // The first and the last used value; null when the book uses none.
    LxdDO* GetStart() override;
    LxdDO* GetEnd() override;
    // Removes the value's row from the book's table, whatever its count, and packs the table;
    // false when the book does not use the value or the row cannot be deleted.
    bool Delete(LxdDO& object) override;
    DWORD GetPosition() override;

    // Replaces the template list by one over the table at `templatePath` in the order of its
    // tag "NAME", whose objects are query id values. True even when the table cannot be opened:
    // the list is then empty.
    bool CreateTagListDS(const std::wstring& templatePath, eDBType engine);

private:
    class TemplateList;

    // Steps from `entry` (owned, deleted here) along the template list until a used value; the
    // template list must stand on `entry`.
    LxdDO* NextUsed(LxdDO* entry, bool forward);
    // From the given object's own entry of the template.
    LxdDO* StepFrom(LxdDO& object, bool forward);

    std::unique_ptr<TemplateList> m_template;
};
