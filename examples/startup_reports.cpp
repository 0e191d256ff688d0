// The research desk, the missing-language report and the disk prompt of a started library.
#include "startup_reports.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdBooksVector.h"
#include "LxdIdList.h"
#include "LxdLibrary.h"
#include "LxdQryControlVerity.h"
#include "LxdUserPreferences.h"

#include <iostream>
#include <new>
#include <vector>

namespace host {
namespace {

constexpr eSearchLanguage kUnset = static_cast<eSearchLanguage>(0);
constexpr eSearchLanguage kEnglish = static_cast<eSearchLanguage>(2);

// Lists only books that have a book record, which is why the callers below use GetBookDO() without
// testing it. The pointers are borrowed from the library.
std::vector<LxdBook*> OpenedBooks(LxdLibrary& library) {
    std::vector<LxdBook*> books;
    if (LxdBooksVector* list = library.GetBooksList())
        for (LxdBook* book = list->GetFirst(); book; book = list->GetNext())
            if (book->GetBookDO()) books.push_back(book);
    return books;
}

// What the host's disk prompt was asked, and how often.
struct DiskPrompt {
    // Counts the calls, while the other fields hold the latest call's arguments; PromptForDisk
    // needs both to tell a single correct call from repeated ones.
    int asked = 0;
    std::wstring text;
    eCdErrType reason{};
    bool first = false, second = false;
    LxdBook* book = nullptr;
};

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

// The host's prompt: shows what it is asked and answers that the reader changed the disk.
bool AskForDisk(void* context, std::wstring& text, eCdErrType reason, bool first, bool second,
                LxdBook* book) {
    // The context must be the DiskPrompt registered along with this callback, as PromptForDisk
    // does.
    auto& prompt = *static_cast<DiskPrompt*>(context);
    // Replaces the whole struct but carries the count on: the old value is read before the
    // assignment, so a second call leaves asked at 2.
    prompt = {prompt.asked + 1, text, reason, first, second, book};
    std::cout << "    the library asks for the disk \"" << Narrow(text) << "\": reason "
              << static_cast<int>(reason) << ", first " << YesNo(first) << ", second " << YesNo(second)
              << ", book "
              << (book && book->GetID() ? std::to_string(book->GetID()->GetID()) : std::string("none"))
              << "\n";
    return true;
}

} // namespace

// True when the stored ids equal those of the opened books in the same order: a desk of 3, 5
// against opened books 5, 3 gives false. False as well when no list is stored.
bool PrintResearchDesk(LxdLibrary& library) {
    // The first save of a start-up loads the stored statuses (a profile without any puts every
    // opened book on the desk and stores it).
    library.SaveHyperQueryStatuses(false, nullptr, nullptr);
    // The call hands over a heap block that is released here with operator delete, after the list
    // has been given the bytes.
    char* bytes = nullptr;
    DWORD size = 0;
    if (!library.GetUserPrefs() || !library.GetUserPrefs()->GetHyperQueryList(bytes, size)) {
        std::cout << "    no research desk stored\n";
        return false;
    }
    LxdIdList list;
    list.SetBuffer(reinterpret_cast<const BYTE*>(bytes), size, size, 4);
    ::operator delete(bytes);
    std::vector<DWORD> desk, opened;
    std::cout << "    research desk:";
    // Id 0 marks the end of the list, so it cannot stand for a book.
    for (DWORD id = list.GetFirst(); id != 0; id = list.GetNext()) {
        desk.push_back(id);
        std::cout << " " << id;
    }
    std::cout << "\n";
    for (LxdBook* book : OpenedBooks(library))
        opened.push_back(book->GetID()->GetID());
    return desk == opened;
}

// Checks each opened book's language between two GetMissingLanguage calls: the first discards
// earlier entries, the second collects what these checks recorded. Moving the first call below the
// loop would throw away the very entries to be printed.
bool PrintMissingLanguages(LxdLibrary& library) {
    std::wstring books;
    // What the start-up itself recorded is not this check's.
    LxdQryControlVerity::GetMissingLanguage(kUnset, books, true);
    bool expected = true;
    for (LxdBook* book : OpenedBooks(library)) {
        LxdBookDO* record = book->GetBookDO();
        const eSearchLanguage language = book->GetSearchLanguage();
        const bool passes = record->CheckSearchLanguageAndBookVersion(L"");
        std::cout << "    \"" << Narrow(record->GetName(0)) << "\": search language "
                  << static_cast<int>(language) << (passes ? ", readable" : ", not readable") << "\n";
        // A book should pass exactly when its language is unset or English; passing with another
        // language is as wrong as failing with one of these two. One mismatch keeps the result
        // false, but the loop goes on so that the remaining books are still printed.
        expected = expected && passes == (language == kUnset || language == kEnglish);
    }
    const std::wstring languages = LxdQryControlVerity::GetMissingLanguage(kUnset, books, true);
    std::cout << "    missing languages \"" << Narrow(languages) << "\", books \"" << Narrow(books) << "\"\n";
    // A lone comma would be a separator without a language around it, so it fails the check; an
    // empty string is accepted.
    return expected && languages != L",";
}

// Sends one disk request through the library and checks that the callback received it unchanged.
// Without an opened book there is nothing to ask about, so it returns false before registering the
// callback.
bool PromptForDisk(LxdLibrary& library) {
    const std::vector<LxdBook*> books = OpenedBooks(library);
    if (books.empty()) return false;
    DiskPrompt prompt;
    // The library now holds the address of a local variable, so the callback has to be removed
    // before this function returns.
    library.SetSwapCD_Callback(AskForDisk, &prompt);
    std::wstring text = books.front()->GetBookDO()->GetName(0);
    const bool changed = library.DisplaySwapCDMsg(text, LXD_CD_ERR_BOOK_DISK, false, false, books.front());
    library.SetSwapCD_Callback(nullptr, nullptr);
    std::cout << "    the reader " << (changed ? "changed the disk" : "did not change the disk") << "\n";
    // Requires the callback's "yes" to come back as the result and exactly one call, with the same
    // text, reason, flags and book that were passed in.
    return changed && prompt.asked == 1 && prompt.text == text && prompt.reason == LXD_CD_ERR_BOOK_DISK &&
           !prompt.first && !prompt.second && prompt.book == books.front();
}

} // namespace host
