#pragma once
// The template compiler: builds a book template's search tables and its preferences table from
// the text sources of the input folder into the output folder. The publishing tool sets the
// folders and the engine kind with one of the base's Init operations and calls the stages in
// its own order; every stage reports through the base's message channel.
#include "LxdExport.h"
#include <string>

#include "LxdCompiler.h"

/*
 * Files, with IN and OUT the input and output folders:
 *   BuildQueryListTable  IN/query.txt (NAME|QRYNAME|QRYTYPE)  -> OUT/query, the list of query types
 *   BuildQueryTables     IN/<query name>.txt, for each listed type whose table class keeps a
 *                        template table                       -> OUT/<query name>
 *   BuildPrefTable(name) IN/<name>.txt (name|kind|value)       -> OUT/<name>, a NAME/VALUE table
 * Source lines end with CR LF or LF. A stage that fails leaves the tables it made so far as they
 * are; the stages do not check each other (BuildQueryTables reads the "query" table that
 * BuildQueryListTable made).
 *
 * Messages: 32, 33, 34 when the three stages start (no strings); 31 (table path) when a table
 * cannot be made, a query name that is no plain file name included; 30 when a source is missing
 * or cannot be read into its table (no strings for the list of query types, the source path for
 * the others); 35 (table path) when BuildQueryTables cannot open the "query" table.
 */
class LXD_API LxdTemplateCompiler : public LxdCompiler {
public:
    LxdTemplateCompiler() = default;
    LxdTemplateCompiler(const LxdTemplateCompiler&) = default;
    LxdTemplateCompiler& operator=(const LxdTemplateCompiler&) = default;
    ~LxdTemplateCompiler() override;

    // OUT/query from IN/query.txt. An existing "query" table is kept as it is (the query-type
    // table's own rule); its source must still be there.
    bool BuildQueryListTable();
    // One template table per listed query type whose kind has one (id, media id and tree values;
    // string values and the full-text kinds have none). Stops at the first type that fails.
    bool BuildQueryTables();
    // OUT/<name> from IN/<name>.txt; a line of kind "file" takes the text of that file of IN.
    bool BuildPrefTable(std::wstring name);
};
