#include "LxdSearchLanguages.h"

#include <array>
#include <mutex>

#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/text.h"

namespace lxd::search {

namespace {

struct Language {
    const wchar_t* reportName;
    const char* localeName;
};

// By eSearchLanguage.
constexpr std::array<Language, 17> kLanguages = {{
    {L"undefined", "english"}, {L"dutch", "dutch"},     {L"english", "english"}, {L"french", "french"},
    {L"german", "german"},     {L"italian", "italian"}, {L"portuguese", "portug"}, {L"spanish", "spanish"},
    {L"bokmal", "bokmal"},     {L"danish", "danish"},   {L"finnish", "finnish"}, {L"nynorsk", "nynorsk"},
    {L"svenska", "svenska"},   {L"turkish", "turkish"}, {L"polish", "polish"},   {L"czech", "czech"},
    {L"slovak", "slovak"},
}};

const Language* Find(eSearchLanguage language) {
    const auto index = static_cast<std::int64_t>(language);
    return index >= 0 && index < static_cast<std::int64_t>(kLanguages.size()) ? &kLanguages[index] : nullptr;
}

enum class Answer : unsigned char { Unknown, Yes, No };

// The report: each language listed once however many books miss it, and every book.
constexpr const wchar_t* kLanguagesStart = L",";
constexpr const wchar_t* kBooksStart = L";";

struct State {
    std::mutex lock;
    bool homeFixed = false;
    std::wstring home;
    std::array<Answer, kLanguages.size()> answers{};
    std::wstring languages = kLanguagesStart;
    std::wstring books = kBooksStart;
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

int LanguageSlot(eSearchLanguage language) {
    const auto value = static_cast<std::int32_t>(language);
    return value >= 0 && value < static_cast<std::int32_t>(kLanguages.size()) ? value : 0;
}

std::wstring ReportName(eSearchLanguage language) {
    const Language* entry = Find(language);
    return entry ? entry->reportName : L"";
}

std::string LocaleName(eSearchLanguage language) {
    const Language* entry = Find(language);
    return entry ? entry->localeName : "";
}

bool IsLocaleInstalled(eSearchLanguage language, const std::wstring& engineHome) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    if (!state.homeFixed) {
        if (engineHome.empty()) return true;
        state.homeFixed = true;
        state.home = engineHome;
        AddDirSeparator(state.home);
        state.answers.fill(Answer::Unknown);
    }
    const Language* entry = Find(language);
    if (!entry) return false;
    Answer& answer = state.answers[static_cast<std::size_t>(language)];
    if (answer == Answer::Unknown)
        answer = DirectoryExists(state.home + PCharToWstring(entry->localeName)) ? Answer::Yes : Answer::No;
    return answer == Answer::Yes;
}

void AddMissingLanguage(eSearchLanguage language, const std::wstring& bookName) {
    const std::wstring name = ReportName(language);
    std::wstring book = bookName;
    ReplaceAll(book, L";", L",");
    State& state = Shared();
    std::lock_guard guard(state.lock);
    state.books += name + L"-" + book + L";";
    if (state.languages.find(L"," + name + L",") == std::wstring::npos) state.languages += name + L",";
}

std::wstring CollectMissingLanguages(std::wstring& books) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    std::wstring languages = state.languages;
    books = state.books;
    state.languages = kLanguagesStart;
    state.books = kBooksStart;
    return languages;
}

void ResetSearchLanguages() {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    state.homeFixed = false;
    state.home.clear();
    state.answers.fill(Answer::Unknown);
    state.languages = kLanguagesStart;
    state.books = kBooksStart;
}

} // namespace lxd::search
