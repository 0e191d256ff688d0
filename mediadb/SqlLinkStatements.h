#pragma once
// The statements that read the media links: the database's two procedures, or a SELECT over the
// configured links table. The priority id and the media id are always parameters.
#include <string>

#include "mediadb/SqlLinkSettings.h"

namespace lxd::mediadb {

struct LinkStatements {
    std::string general; // every link of a priority: parameter (priority id)
    std::string single;  // the links of one item: parameters (priority id, media id)
};

// Whether a configured name may enter a statement: a letter or "_", then up to 63 letters,
// digits or "_".
bool IsPlainSqlName(const std::string& name);

// The two statements of the settings' form; false when a name of the table form is not plain
// (the table may be "schema.table", both parts plain).
bool MakeLinkStatements(const SqlLinkSettings& settings, LinkStatements& out);

} // namespace lxd::mediadb
