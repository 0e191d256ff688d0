#pragma once
// The book's "attributes" table: a NAME/VALUE table whose rows come from the book's metadata
// (in the order the library reads them back as the book's attribute record) instead of from a
// text file.
#include "LxdExport.h"

#include "LxdPreferences.h"

class LxdMetaData;

class LXD_API LxdAttributesTable : public LxdPreferencesTable {
public:
    LxdAttributesTable();
    ~LxdAttributesTable() override;

    // The metadata the rows are asked from; not owned.
    void SetMetaData(LxdMetaData* metaData);
    // Loads the metadata, then appends the fixed rows with their defaults ("Nonfiction" for an
    // empty shelf, "0" for an empty search status, no overview row when it has no page) and
    // every further attribute the metadata hands out, in its order. An empty value still makes
    // its row and is reported (45 with the name). False when the table is not open or no
    // metadata is set.
    bool FillTable() override;

private:
    // Appends one row from the current name and value.
    void AppendRow(const std::wstring& name, const std::wstring& value);

    LxdMetaData* m_metaData = nullptr;
};
