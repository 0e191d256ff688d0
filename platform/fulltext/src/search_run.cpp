/*
 * Runs a search from the caller's options to a finished SearchRun. RunSearch checks the options
 * and fetches the store's reader; Run translates the query, lets Xapian match and sort, and copies
 * ids and percents out. Title and media orders come ready from Xapian, while the score order is
 * sorted again here. The caller's run is assigned last, so a failed search leaves it as it was.
 */
#include "search_run.h"

#include <algorithm>
#include <string_view>

#include "document_format.h"
#include "query_text.h"

namespace lxft {
namespace {

enum class SortOrder { kTitle, kScoreTitle, kMediaTitle };

// Only these three exact texts are accepted; a null text is read as empty and refused, and `order`
// is then left unset.
bool ParseSort(const char* text, SortOrder& order) {
    const std::string_view sort = text ? text : "";
    if (sort == "TITLE asc") {
        order = SortOrder::kTitle;
    } else if (sort == "Score desc TITLE asc") {
        order = SortOrder::kScoreTitle;
    } else if (sort == "MEDIA asc TITLE asc") {
        order = SortOrder::kMediaTitle;
    } else {
        return false;
    }
    return true;
}

// The clamp keeps the percent within what the eight-bit score can hold.
std::uint8_t Percent(const Xapian::MSetIterator& it) {
    return static_cast<std::uint8_t>(std::clamp(it.get_percent(), 0, 100));
}

VdkStatus Run(const std::shared_ptr<Collection>& collection, const VdkSearchOptions& options, SortOrder order,
              Xapian::Database& db, std::shared_ptr<SearchRun>& run);

} // namespace

// Looks only at the results kept after the maximum, so a document that matched but was cut is not
// held.
bool SearchRun::Holds(std::uint32_t docId) const {
    return std::any_of(results.begin(), results.end(), [&](const SearchResult& r) { return r.docId == docId; });
}

// A second DatabaseModifiedError is not caught and reaches the caller.
VdkStatus RunSearch(const std::shared_ptr<Collection>& collection, const VdkSearchOptions& options,
                    std::shared_ptr<SearchRun>& run) {
    if (!options.query || (options.mode != VDK_QUERY_LANGUAGE && options.mode != VDK_NATURAL_LANGUAGE))
        return VDK_BAD_ARGUMENT;
    SortOrder order;
    if (!ParseSort(options.sort, order)) return VDK_BAD_ARGUMENT;

    try {
        return Run(collection, options, order, collection->store->Reader(), run);
    } catch (const Xapian::DatabaseModifiedError&) {
        // A commit came between the reopening and the reading: once more on the newer state.
        return Run(collection, options, order, collection->store->Reader(), run);
    }
}

namespace {

VdkStatus Run(const std::shared_ptr<Collection>& collection, const VdkSearchOptions& options, SortOrder order,
              Xapian::Database& db, std::shared_ptr<SearchRun>& run) {
    TranslatedQuery translated;
    if (!TranslateQuery(options.query, options.mode, *collection->session->terms, db, translated))
        return VDK_BAD_QUERY;

    // At least 1, even for an empty collection. With 120 documents, a maxHits of 500 gives a bound
    // of 120, 50 gives 50, and zero or a negative number gives all 120.
    const Xapian::doccount all = std::max<Xapian::doccount>(db.get_doccount(), 1);
    const Xapian::doccount bound =
        options.maxHits > 0 ? std::min<Xapian::doccount>(static_cast<Xapian::doccount>(options.maxHits), all) : all;

    Xapian::Enquire enquire(db);
    enquire.set_query(translated.query);
    // Declared outside the switch because Enquire keeps only a pointer to it, which must stay
    // valid until get_mset has run.
    Xapian::MultiValueKeyMaker mediaThenTitle;
    mediaThenTitle.add_value(kMediaSlot);
    mediaThenTitle.add_value(kTitleSlot);
    switch (order) {
    case SortOrder::kTitle:
        enquire.set_sort_by_value(kTitleSlot, false);
        break;
    case SortOrder::kMediaTitle:
        enquire.set_sort_by_key(&mediaThenTitle, false);
        break;
    case SortOrder::kScoreTitle:
        // By weight, which also hands each match's title out as its sort key; the percent
        // groups are ordered by title below.
        enquire.set_sort_by_relevance_then_value(kTitleSlot, false);
        break;
    }
    // Scores group by their percent, not their weight, so that order needs every match before
    // the maximum cuts; the value orders are cut by Xapian itself.
    const Xapian::doccount take = order == SortOrder::kScoreTitle ? all : bound;
    // Asking Xapian to check at least `all` documents stops it from ending early once `take` is
    // filled, so the match count below covers the whole collection. The decider is passed as a
    // plain pointer, so `translated` must outlive this call.
    const Xapian::MSet mset = enquire.get_mset(0, take, all, nullptr, translated.decider.get());

    auto made = std::make_shared<SearchRun>();
    made->collection = collection;
    made->found = mset.get_matches_estimated();
    made->positiveTerms = std::move(translated.positiveTerms);
    if (order == SortOrder::kScoreTitle) {
        struct Ranked {
            SearchResult result;
            std::string title;
        };
        std::vector<Ranked> ranked;
        for (Xapian::MSetIterator it = mset.begin(); it != mset.end(); ++it)
            ranked.push_back({{*it, Percent(it)}, it.get_sort_key()});
        // Two hits of 80 percent titled "b" and "a" come out as "a", "b" even if "b" weighed
        // slightly more. The id settles equal titles, so the order is fully determined.
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            if (a.result.score != b.result.score) return a.result.score > b.result.score;
            if (a.title != b.title) return a.title < b.title;
            return a.result.docId < b.result.docId;
        });
        // Cut only after sorting; cutting earlier could drop a hit whose title puts it first in
        // its percent group.
        if (ranked.size() > bound) ranked.resize(bound);
        for (const Ranked& r : ranked) made->results.push_back(r.result);
    } else {
        for (Xapian::MSetIterator it = mset.begin(); it != mset.end(); ++it) made->results.push_back({*it, Percent(it)});
    }
    run = std::move(made);
    return VDK_OK;
}

} // namespace
} // namespace lxft
