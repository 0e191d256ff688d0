// The publisher's update-report templates.
#include "LxdPublisherPreferences.h"

#include "LxdPreferences.h"
#include "preferences/LxdSettingStore.h"

namespace {

using lxd::prefs::TextSetting;

inline constexpr TextSetting kUpdateReport{L"UpdateReport", L""};
inline constexpr TextSetting kUpdateReportTitle{L"UpdateReportTitle", L""};
inline constexpr TextSetting kUpdateReportItem{L"UpdateReportItem", L""};

std::unique_ptr<LxdPreferences> CopyStore(const std::unique_ptr<LxdPreferences>& store) {
    return store ? std::make_unique<LxdPreferences>(*store) : nullptr;
}

} // namespace

LxdPublisherPreferences::LxdPublisherPreferences() = default;

LxdPublisherPreferences::LxdPublisherPreferences(const LxdPublisherPreferences& other)
    : m_pStore(CopyStore(other.m_pStore)), m_pLibrary(other.m_pLibrary), m_reportHTML(other.m_reportHTML),
      m_titleEntry(other.m_titleEntry), m_itemEntry(other.m_itemEntry) {}

LxdPublisherPreferences& LxdPublisherPreferences::operator=(const LxdPublisherPreferences& other) {
    if (this == &other) return *this;
    m_pLibrary = other.m_pLibrary;
    m_reportHTML = other.m_reportHTML;
    m_titleEntry = other.m_titleEntry;
    m_itemEntry = other.m_itemEntry;
    m_pStore = CopyStore(other.m_pStore);
    return *this;
}

LxdPublisherPreferences::~LxdPublisherPreferences() = default;

bool LxdPublisherPreferences::Init(LxdLibrary* library) {
    if (!library) return false;
    m_pLibrary = library;
    std::wstring path;
    if (!library->GetPath(path, LXD_FT_PUBLISHER_PREFERENCES, LXD_DRIVE_HARD_DISK_OR_DVD, false))
        return false;
    m_pStore = std::make_unique<LxdPreferences>();
    if (!m_pStore->Init(path)) return false;
    LoadUpdateReportHTML();
    LoadUpdateReportEntry();
    return true;
}

void LxdPublisherPreferences::LoadUpdateReportHTML() {
    m_reportHTML = lxd::prefs::TextOr(m_pStore.get(), kUpdateReport);
}

void LxdPublisherPreferences::LoadUpdateReportEntry() {
    m_titleEntry = lxd::prefs::TextOr(m_pStore.get(), kUpdateReportTitle);
    m_itemEntry = lxd::prefs::TextOr(m_pStore.get(), kUpdateReportItem);
}

std::wstring LxdPublisherPreferences::GetUpdateReportHTML() {
    return m_reportHTML;
}
std::wstring LxdPublisherPreferences::GetUpdateReportTitleEntry() {
    return m_titleEntry;
}
std::wstring LxdPublisherPreferences::GetUpdateReportItemEntry() {
    return m_itemEntry;
}
