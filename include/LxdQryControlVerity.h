#pragma once
// The full-text search control. Its engine home is the configuration folder given to Init plus
// "Verity"; a search language is installed when the engine home holds that language's locale
// folder. What the process knows of installed languages, and the report of books whose language
// is missing, are shared by every control of the process: the library's, and the short-lived
// ones made for one check. Collections are not opened yet: the engine joins this control later,
// and until then opening and closing succeed and record nothing.
#include "LxdExport.h"
#include <string>

#include "LxdQryControl.h"

class LXD_API LxdQryControlVerity : public LxdQryControl {
public:
    // Without engine home; such a control answers from what other controls found.
    LxdQryControlVerity();
    ~LxdQryControlVerity() override;

    // Engine home = engineFolder + separator + "Verity", then primes the process's knowledge of
    // installed languages; the second folder is not used. True.
    bool Init(std::wstring engineFolder, std::wstring otherFolder, LxdBookCompiler* compiler) override;
    void SetCompiler(LxdBookCompiler* compiler) override;
    bool OpenCollection(LxdBook* book) override;
    bool CloseCollection(LxdBook* book) override;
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

    // The engine home; empty before Init.
    const std::wstring& GetEngineHome() const;

private:
    LxdBookCompiler* m_compiler = nullptr;
    std::wstring m_engineHome;
};
