// Query texts as the engine translates them: any bytes give a translation or a refusal, never a
// crash; a translated query runs against a small index (groups, zones and comparisons included)
// without an exception.
#include <cstdint>
#include <string>

#include "document_format.h"
#include "document_words.h"
#include "query_text.h"

namespace {

struct Index {
    lxft::TermMaker terms{"english", ""};
    Xapian::WritableDatabase db{std::string(), Xapian::DB_BACKEND_INMEMORY};

    Index() {
        const char* const texts[] = {"cats sat on the mat dogs ran", "robert smith wrote about modern art",
                                     "dogs chased cats in the yard the cat sat"};
        std::uint32_t key = 0;
        for (const char* text : texts) {
            Xapian::Document doc;
            std::uint32_t n = 0;
            for (const std::string& word : lxft::SplitWords(text)) {
                const lxft::WordTerms t = terms.Terms(word);
                ++n;
                for (const std::string* term : {&t.plain, &t.cased, &t.stem, &t.soundex}) {
                    doc.add_posting(*term, n);
                    doc.add_posting(lxft::TermMaker::ZonePrefix(n % 2 ? "st" : "periodStart") + *term, n);
                }
            }
            doc.add_term(lxft::TermMaker::ZonePrefix("media") + "xxx12xxx");
            doc.add_value(lxft::kTitleSlot, terms.Plain(text));
            doc.add_value(lxft::kSentenceSlot, lxft::PackPositions({1, 4}));
            doc.add_value(lxft::kParagraphSlot, lxft::PackPositions({1}));
            doc.set_data(std::to_string(++key));
            db.add_document(doc);
        }
    }
};

void Run(const Index& index, const std::string& text, std::int32_t mode) {
    lxft::TranslatedQuery q;
    if (!lxft::TranslateQuery(text, mode, index.terms, index.db, q)) return;
    Xapian::Enquire enquire(index.db);
    enquire.set_query(q.query);
    (void)enquire.get_mset(0, 10, 0, nullptr, q.decider.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Index index;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Run(index, text, -1);
    Run(index, text, -3);
    return 0;
}
