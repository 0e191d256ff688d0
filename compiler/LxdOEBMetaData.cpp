// The OEB package's metadata through the book metadata interface.
#include "LxdOEBMetaData.h"

#include "LxdLayoutConstants.h"
#include "LxdOEBPackage.h"
#include "lxu/clean.h"
#include "lxu/files.h"

#include <vector>

namespace {

const wchar_t kBookVersion[] = L"1.0";
const wchar_t kPackageExtension[] = L"opf";
const wchar_t kBodyAttributes[] = L"text=\"black\" bgcolor=\"white\" ";
// The overview's page; the OEB content gives its overview item the same number.
const wchar_t kOverviewPageNum[] = L"999999998";

bool CannotStandInFileName(wchar_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || std::wstring_view(L"/\\:*?\"<>|").find(ch) != std::wstring_view::npos;
}

// The identifier as the book's ISBN, which names its folder and packages: a character no file
// name may hold becomes "_", and so does "." or ".." standing alone.
std::wstring AsFileNamePart(std::wstring id) {
    // Replacement is one for one, so "urn:isbn:123" becomes "urn_isbn_123" and an empty identifier
    // stays empty.
    for (wchar_t& ch : id)
        if (CannotStandInFileName(ch)) ch = L'_';
    // Dots pass the loop, yet these two names alone would mean the current or the parent folder;
    // "../x" has already become ".._x" and needs no more.
    if (id == L"." || id == L"..") id = L"_";
    return id;
}

} // namespace

// LxdOEBPackage::SetDir creates an object of this class to find the package file, so binding a
// package in this constructor would recurse without end.
LxdOEBMetaData::LxdOEBMetaData() = default;

LxdOEBMetaData::~LxdOEBMetaData() = default;

// The root is the folder cut at the last occurrence of the outline path. The early return compares
// with that cut root, so a repeat of the root itself keeps the loaded state.
void LxdOEBMetaData::SetInputDirs(std::wstring& folder) {
    if (folder == m_rootDir) return;
    const std::size_t outline = folder.rfind(GetConstStrOutlinePath());
    m_rootDir = outline == std::wstring::npos ? folder : folder.substr(0, outline);
    // The package keeps everything in one folder.
    m_inputDir = m_externalFilesDir = m_toolsDir = m_rootDir;
    // Lets LoadMetaData read again; until it does, the getters still answer from the package read
    // before.
    m_loaded = false;
}

// False covers three cases: no folder set, a folder already loaded, and a package that could not
// be read.
bool LxdOEBMetaData::LoadMetaData() {
    if (m_inputDir.empty() || m_loaded) return false;
    if (!m_package) m_package = std::make_unique<LxdOEBPackage>();
    m_package->SetDir(m_inputDir);
    const bool ok = m_package->ReadFile();
    // Set after a failed read too, so the same folder is not tried again until SetInputDirs
    // changes it. The getters then meet an empty package, since SetDir has cleared the old values.
    m_loaded = true;
    return ok;
}

bool LxdOEBMetaData::SaveMetaData() { return true; }
bool LxdOEBMetaData::UpdateTitleInInputFiles(std::wstring&, std::wstring&) { return true; }
std::wstring LxdOEBMetaData::ReadTemplateName(std::wstring&) { return {}; }
std::wstring LxdOEBMetaData::ReadTitle(std::wstring&) { return {}; }

// Every setter ignores its value: the package is never written.
#define LXD_OEB_METADATA_SETTER(name)                                                                \
    void LxdOEBMetaData::Set##name(std::wstring&) {}
// The names come from the list macro, so a name added there gets its empty setter without a change
// here.
LXD_METADATA_VALUES_FIRST(LXD_OEB_METADATA_SETTER, LXD_OEB_METADATA_SETTER)
#undef LXD_OEB_METADATA_SETTER

std::wstring LxdOEBMetaData::GetAuthor() { return m_package ? ConvertHtmlToText(m_package->GetAuthor()) : L""; }
std::wstring LxdOEBMetaData::GetCopyright() {
    return m_package ? ConvertHtmlToText(m_package->GetCopyright()) : L"";
}
std::wstring LxdOEBMetaData::GetPublisher() {
    return m_package ? ConvertHtmlToText(m_package->GetPublisher()) : L"";
}
std::wstring LxdOEBMetaData::GetDeweyDecimal() { return {}; }
std::wstring LxdOEBMetaData::GetLOCNumber() { return {}; }
std::wstring LxdOEBMetaData::GetBookVersion() { return kBookVersion; }
std::wstring LxdOEBMetaData::GetTextDate() { return m_package ? m_package->GetTextDate() : L""; }
std::wstring LxdOEBMetaData::GetCompileDate() { return {}; }
// The levels and the template are the same for every package, so they answer before a load too.
std::wstring LxdOEBMetaData::GetMergeLevel() { return LxdOEBPackage().GetMergeLevel(); }
std::wstring LxdOEBMetaData::GetOpenLevel() { return LxdOEBPackage().GetOpenLevel(); }
std::wstring LxdOEBMetaData::GetUpdateHowOftenToCheck() { return {}; }
std::wstring LxdOEBMetaData::GetCopyrightHLinkTxt() { return {}; }
std::wstring LxdOEBMetaData::GetCopyrightPage() { return {}; }
std::wstring LxdOEBMetaData::GetOverview() { return m_package ? m_package->GetDescription() : L""; }
std::wstring LxdOEBMetaData::GetDefaultBookShelf() { return {}; }
std::wstring LxdOEBMetaData::GetHyperSearchStatus() { return {}; }
std::wstring LxdOEBMetaData::GetWebSiteAttached() { return {}; }
std::wstring LxdOEBMetaData::GetWebSiteName() { return {}; }
std::wstring LxdOEBMetaData::GetWebSiteURL() { return {}; }
// Empty means no package yet; a package that names no language, or one outside the table, answers
// "2", English.
std::wstring LxdOEBMetaData::GetSearchLanguage() { return m_package ? m_package->GetSearchLanguage() : L""; }
std::wstring LxdOEBMetaData::GetBCUserName() { return {}; }
// Joins the identifiers whose scheme is ISBN with " ; ", whereas GetLexiquillID takes the first
// dc:identifier whatever its scheme, so the two can differ.
std::wstring LxdOEBMetaData::GetRealISBN() { return m_package ? m_package->GetRealISBN() : L""; }
std::wstring LxdOEBMetaData::GetUpdateNextExpected() { return {}; }
std::wstring LxdOEBMetaData::GetTemplateName() { return LxdOEBPackage().GetTemplateName(); }
std::wstring LxdOEBMetaData::GetLexiquillID() { return m_package ? AsFileNamePart(m_package->GetLexiquillID()) : L""; }
std::wstring LxdOEBMetaData::GetTitle() { return m_package ? m_package->GetTitle() : L""; }
std::wstring LxdOEBMetaData::GetBookCoverFormat() { return {}; }
std::wstring LxdOEBMetaData::GetCopyrightPageTitle() { return {}; }

std::wstring LxdOEBMetaData::GetBodyAttributes() { return kBodyAttributes; }
std::wstring LxdOEBMetaData::GetBackground() { return {}; }
bool LxdOEBMetaData::GetAttribute(std::wstring&, std::wstring&) { return false; }
// Uses the same condition as LxdOEBBookContent::NextItem, which yields the overview item only for
// a description that is not empty; if the two part, this number could name an item the book lacks.
std::wstring LxdOEBMetaData::GetOverviewPageNum() { return GetOverview().empty() ? L"" : kOverviewPageNum; }

// The kinds other than LXD_MD_NONE all lead to the first "opf" file listed, so with several in the
// folder the order of GetFileList decides. It needs no loaded package, as SetDir relies on it to
// find one.
std::wstring LxdOEBMetaData::GetFileName(eMetaDataType kind, std::wstring& folder) const {
    if (kind == LXD_MD_NONE) return {};
    std::vector<std::wstring> names;
    if (!GetFileList(names, folder, kPackageExtension, true) || names.empty()) return {};
    return names.front();
}

// The text comes by value because CleanString changes its argument in place.
std::wstring LxdOEBMetaData::ConvertHtmlToText(std::wstring text) {
    if (!text.empty())
        CleanString(text, Get_const_CS_HTML_SPECIAL_CHAR_ENTITIES() | Get_const_CS_HTML_TAGS() |
                              Get_const_CS_HTML_DECIMAL_ENTITIES() | Get_const_CS_HTML_CHARACTER_ENTITIES());
    return text;
}
