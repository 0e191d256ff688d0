#pragma once
// The full-text search control. Its engine home is the configuration folder given to Init plus
// "Verity"; a search language is installed when the engine home holds that language's locale
// folder. What the process knows of installed languages, and the report of books whose language
// is missing, are shared by every control of the process: the library's, and the short-lived
// ones made for one check.
//
// Sessions: one engine session per search language, opened at the first collection opening of
// the language, with the document gateway registered in it. Every 128 successful collection
// openings of a language a fresh session takes over; the ones it replaces stay open (their
// collections remain usable) until the control is deleted. A language outside 0-16 (a damaged
// stored value) uses the slots of language 0.
#include "LxdExport.h"
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdQryControl.h"

class LxdCollectionList;

class LXD_API LxdQryControlVerity : public LxdQryControl {
public:
    // The number of search languages (eSearchLanguage 0 to 16).
    static constexpr int kLanguageCount = 17;

    // Without engine home; such a control answers from what other controls found.
    LxdQryControlVerity();
    // Closes the recorded collections, the current sessions, then the retired ones (newest first).
    ~LxdQryControlVerity() override;

    // Engine home = engineFolder + separator + "Verity", then primes the process's knowledge of
    // installed languages; the second folder is not used. True.
    bool Init(std::wstring engineFolder, std::wstring otherFolder, LxdBookCompiler* compiler) override;
    void SetCompiler(LxdBookCompiler* compiler) override;
    // Opens the book's existing collection (see LxdCollectionList::Open); true whatever happened.
    bool OpenCollection(LxdBook* book) override;
    // Opens (or, with `create`, makes) the book's collection; its handle into `collection`.
    bool OpenCollection(LxdBook* book, bool create, std::uint32_t& collection);
    // Closes the book's collection in its language; true.
    bool CloseCollection(LxdBook* book) override;
    // Puts the highlight element ("element: high") into the book's style file, right after its
    // first "allmedia", unless it is there already; false when the file cannot be read or
    // written, or holds no "allmedia" (left alone).
    bool FixStyleFile(LxdBook* book) override;
    // Whether the engine home (the first one of the process that asked) holds the language's
    // locale folder; asked of the disk once per language per process. Before any control with an
    // engine home asked, true (nothing is kept). False for a value outside 0-16.
    bool IsLanguageAvailable(eSearchLanguage language) override;

    // True when the language is installed; otherwise the language and the book name go into the
    // missing-language report, false.
    bool CheckSearchLanguage(eSearchLanguage language, std::wstring bookName);
    // The process's missing-language report. Recording (`collect` false): the language's report
    // name ("undefined", "dutch" ... "slovak"; empty outside 0-16) and the book name in `text`
    // (each ";" in it made a ",") are added; the result is empty. Collecting: the result is the
    // list of languages (",dutch,german,"), `text` gets the list of books
    // (";dutch-Book A;german-Book B;"), and the report starts again.
    static std::wstring GetMissingLanguage(eSearchLanguage language, std::wstring& text, bool collect);

    // The document key of the article (or binder item) `id` of the book: ten decimal digits and
    // the book's ISBN ("BinderImports" for the briefcase). The caller frees it with delete[].
    static char* MakeDocumentKey(LxdBook* book, std::uint32_t id);
    // The id in a document key: its first ten characters read as a decimal number.
    static std::uint32_t DocumentKeyToID(const char* key);

    // The engine's message callback; the context is the control. A document-indexed message
    // reaches the compiler's DocumentProcessed.
    static void OnEngineMessage(void* context, const char* message);

    // The engine home; empty before Init.
    const std::wstring& GetEngineHome() const;
    // The session of the language for the next collection opening; 0 when none could be opened.
    std::uint32_t GetSession(eSearchLanguage language);
    // After a successful collection opening in the language.
    void CountOpening(eSearchLanguage language);
    // Sessions replaced by newer ones, oldest first.
    const std::vector<std::uint32_t>& GetRetiredSessions() const { return m_retired; }

private:
    bool OpenSession(eSearchLanguage language, std::uint32_t& session);

    std::vector<std::uint32_t> m_retired;
    std::array<std::int16_t, kLanguageCount> m_openCounts{};
    std::array<std::uint32_t, kLanguageCount> m_sessions{};
    std::unique_ptr<LxdCollectionList> m_collections;
    LxdBookCompiler* m_compiler = nullptr;
    std::wstring m_engineHome;
    std::string m_narrowHome;
};
