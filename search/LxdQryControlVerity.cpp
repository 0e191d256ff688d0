// The full-text search control: engine home, installed languages and the missing-language report.
#include "LxdQryControlVerity.h"

#include "LxdSearchLanguages.h"
#include "lxu/paths.h"

namespace {

constexpr const wchar_t* kEngineHomeName = L"Verity";

} // namespace

LxdQryControlVerity::LxdQryControlVerity() = default;

LxdQryControlVerity::~LxdQryControlVerity() = default;

bool LxdQryControlVerity::Init(std::wstring engineFolder, std::wstring, LxdBookCompiler* compiler) {
    m_compiler = compiler;
    m_engineHome = engineFolder;
    AddDirSeparator(m_engineHome);
    m_engineHome += kEngineHomeName;
    IsLanguageAvailable(static_cast<eSearchLanguage>(0));
    return true;
}

void LxdQryControlVerity::SetCompiler(LxdBookCompiler* compiler) { m_compiler = compiler; }

bool LxdQryControlVerity::OpenCollection(LxdBook*) { return true; }

bool LxdQryControlVerity::CloseCollection(LxdBook*) { return true; }

bool LxdQryControlVerity::IsLanguageAvailable(eSearchLanguage language) {
    return lxd::search::IsLocaleInstalled(language, m_engineHome);
}

bool LxdQryControlVerity::CheckSearchLanguage(eSearchLanguage language, std::wstring bookName) {
    if (IsLanguageAvailable(language)) return true;
    lxd::search::AddMissingLanguage(language, bookName);
    return false;
}

std::wstring LxdQryControlVerity::GetMissingLanguage(eSearchLanguage language, std::wstring& text, bool collect) {
    if (collect) return lxd::search::CollectMissingLanguages(text);
    lxd::search::AddMissingLanguage(language, text);
    return {};
}

const std::wstring& LxdQryControlVerity::GetEngineHome() const { return m_engineHome; }
