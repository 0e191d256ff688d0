// The user's annotation and highlight settings.
#include "LxdUserPreferences.h"

#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/registry.h"
#include "preferences/LxdUserAnnotationSettings.h"

using namespace lxd::user;

namespace {

// A value of the annotation INI file, widened; empty when the file, section or key is missing.
// A null section stands for the interface language's section.
std::wstring AnnotationIniText(const char* section, const char* key) {
    const std::wstring file = GetAnnotationsFilePath();
    if (file.empty()) return {};
    std::string sectionName;
    if (section) {
        sectionName = section;
    } else {
        const std::wstring language = LxuRegistryUser().GetLanguage();
        if (language.empty()) return {};
        sectionName = WstringToPChar(language);
    }
    std::string value;
    return GetIniValue(file, sectionName.c_str(), key, value) ? PCharToWstring(value) : std::wstring();
}

// The table's text, else the INI's; the INI value is never written back.
void LoadWithIniFallback(State& s, const CachedText& d, const char* section, const char* key) {
    if (!lxd::prefs::ReadText(s.store(), d.setting.key, s.*d.member))
        s.*d.member = AnnotationIniText(section, key);
}

} // namespace

namespace lxd::user {

void LoadAnnotationMyTitle(State& s) {
    LoadWithIniFallback(s, kAnnotationMyTitle, nullptr, kIniMyTitleKey);
}
void LoadAnnotationStyle(State& s) {
    LoadWithIniFallback(s, kAnnotationStyle, kIniStyleSection, kIniStyleKey);
}
void LoadAnnotationToolTipText(State& s) {
    s.annotationToolTipText = AnnotationIniText(nullptr, kIniToolTipKey);
}

} // namespace lxd::user

std::wstring LxdUserPreferences::GetAnnotationMyTitle() {
    return m_pState->annotationMyTitle;
}
bool LxdUserPreferences::SetAnnotationMyTitle(std::wstring& value) {
    return Set(*m_pState, kAnnotationMyTitle, value);
}
std::wstring LxdUserPreferences::GetAnnotationStyle() {
    return m_pState->annotationStyle;
}
bool LxdUserPreferences::SetAnnotationStyle(std::wstring& value) {
    return Set(*m_pState, kAnnotationStyle, value);
}
eAnnotationPlace LxdUserPreferences::GetAnnotationPlace() {
    return m_pState->annotationPlace;
}
bool LxdUserPreferences::SetAnnotationPlace(eAnnotationPlace value) {
    return Set(*m_pState, kAnnotationPlace, value);
}
eAnnotationDisplayType LxdUserPreferences::GetAnnotationDisplayType() {
    return m_pState->annotationDisplayType;
}
bool LxdUserPreferences::SetAnnotationDisplayType(eAnnotationDisplayType value) {
    return Set(*m_pState, kAnnotationDisplayType, value);
}
std::wstring LxdUserPreferences::GetAnnotationAuthor() {
    return m_pState->annotationAuthor;
}
bool LxdUserPreferences::SetAnnotationAuthor(std::wstring& value) {
    return Set(*m_pState, kAnnotationAuthor, value);
}
bool LxdUserPreferences::GetDisplayAnnotationInTree() {
    return m_pState->displayAnnotationInTree;
}
bool LxdUserPreferences::SetDisplayAnnotationInTree(bool value) {
    return Set(*m_pState, kAnnotatDisplayInTree, value);
}
std::wstring LxdUserPreferences::GetAnnotationToolTipText() {
    return m_pState->annotationToolTipText;
}
std::wstring LxdUserPreferences::GetDefaultAnnotationPacketAuthor() {
    return m_pState->defaultAnnotationPacketAuthor;
}
bool LxdUserPreferences::SetDefaultAnnotationPacketAuthor(std::wstring& value) {
    return Set(*m_pState, kAnnotatPacketAuthor, value);
}
std::wstring LxdUserPreferences::GetHighlightColor() {
    return m_pState->highlightColor;
}
bool LxdUserPreferences::SetHighlightColor(std::wstring& value) {
    return Set(*m_pState, kHighlightColor, value);
}
