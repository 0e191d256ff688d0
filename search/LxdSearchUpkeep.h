#pragma once
// The search data's upkeep that the books ask for through their seams.
class LxdBook;

namespace lxd::qry {

// A query handler of the book's engine type (made for the book, without a search control)
// optimises the book's collection and goes; false when none can be made or it fails.
bool OptimizeQuery(LxdBook& book);

} // namespace lxd::qry
