// The package file: its folder's package, the three sections and the Dublin Core look-ups.
#include "LxdOEBPackage.h"

#include "LxdOEBMetaData.h"
#include "compiler/LxdOebPackageXml.h"
#include "lxu/codepage.h"
#include "lxu/markup_text.h"

#include <array>
#include <utility>

namespace {

namespace xml = lxd::oebxml;

bool SameName(const std::wstring& a, const std::wstring& b) { return WstrToLower(a) == WstrToLower(b); }

// An attribute's name without a namespace prefix ("opf:role" is a role).
std::wstring LocalName(const std::wstring& name) {
    const std::size_t colon = name.rfind(L':');
    return colon == std::wstring::npos ? name : name.substr(colon + 1);
}

// The content of the first element of that name, in document order; empty when there is none.
std::wstring FirstElementContent(const xmlDoc* doc, const std::wstring& name) {
    for (const xmlNode* element : xml::ElementsInOrder(doc))
        if (SameName(xml::QualifiedName(element), name)) return xml::ContentAsMarkup(doc, element);
    return {};
}

// The contents of every element of that name carrying the attribute with the value, joined by
// " ; ". Names and the value compare in any letter case.
std::wstring FilteredElementContents(const xmlDoc* doc, const std::wstring& name, const std::wstring& attribute,
                                     const std::wstring& value) {
    std::wstring joined;
    for (const xmlNode* element : xml::ElementsInOrder(doc)) {
        if (!SameName(xml::QualifiedName(element), name)) continue;
        bool carries = false;
        for (const auto& [attrName, attrValue] : xml::AttributesOf(element))
            if (SameName(LocalName(attrName), attribute) && SameName(attrValue, value)) carries = true;
        if (!carries) continue;
        if (!joined.empty()) joined += L" ; ";
        joined += xml::ContentAsMarkup(doc, element);
    }
    return joined;
}

// The search languages by the first two letters of the language's code; "no" (Norwegian) is
// decided apart.
struct LanguageCode {
    const wchar_t* letters;
    unsigned number;
};
constexpr std::array<LanguageCode, 14> kLanguages{{{L"nl", 1},
                                                   {L"en", 2},
                                                   {L"fr", 3},
                                                   {L"de", 4},
                                                   {L"it", 5},
                                                   {L"pt", 6},
                                                   {L"es", 7},
                                                   {L"da", 9},
                                                   {L"fi", 10},
                                                   {L"sv", 12},
                                                   {L"tr", 13},
                                                   {L"pl", 14},
                                                   {L"cs", 15},
                                                   {L"sk", 16}}};
constexpr unsigned kEnglish = 2, kBokmal = 8, kNynorsk = 11;

unsigned SearchLanguageOf(const std::wstring& language) {
    const std::wstring code = WstrToLower(language);
    const std::wstring first = code.substr(0, 2);
    // "no" alone (or with anything but "-") is Nynorsk; "no-" names a variety, Bokmal unless it
    // says "nynorsk".
    if (first == L"no") {
        if (code.size() > 2 && code[2] == L'-') return code.find(L"nynorsk", 3) == std::wstring::npos ? kBokmal : kNynorsk;
        return kNynorsk;
    }
    for (const LanguageCode& entry : kLanguages)
        if (first == entry.letters) return entry.number;
    return kEnglish;
}

} // namespace

LxdOEBPackage::LxdOEBPackage() : m_templateName(L"OEB"), m_mergeLevel(L"2"), m_openLevel(L"1") {}

LxdOEBPackage::~LxdOEBPackage() = default;

bool LxdOEBPackage::SetDir(std::wstring& folder) {
    LxdOEBMetaData finder;
    std::wstring path;
    const bool found = finder.GetMetadataFilePath(path, LXD_MD_PACKAGE, &folder);
    // A package object bound to another folder starts over: nothing read from the old file answers.
    *this = LxdOEBPackage();
    if (found) m_path = std::move(path);
    return found;
}

bool LxdOEBPackage::ReadFile() {
    std::string utf8;
    if (m_path.empty() || !lxu::ReadMarkupFile(m_path, utf8)) return false;
    xml::Document doc;
    if (!xml::ParseUtf8(utf8, doc)) return false;
    const std::wstring path = m_path;
    *this = LxdOEBPackage();
    m_path = path;
    m_metadata = FirstElementContent(doc.get(), L"metadata");
    m_manifest = FirstElementContent(doc.get(), L"manifest");
    m_spine = FirstElementContent(doc.get(), L"spine");
    return true;
}

std::wstring LxdOEBPackage::GetDublinCoreMetaData(eDublinCoreElement element, eDublinCoreAttribute filter) {
    static const std::array<const wchar_t*, 8> names{L"dc:creator", L"dc:date",      L"dc:identifier",
                                                     L"dc:language", L"dc:publisher", L"dc:rights",
                                                     L"dc:title",    L"dc:description"};
    if (element < DC_CREATOR || element > DC_DESCRIPTION) return {};
    xml::Document doc;
    if (m_metadata.empty() || !xml::ParseContent(m_metadata, doc)) return {};
    const std::wstring name = names[element];
    // Creators count only with their role: without the filter none is an author.
    if (element == DC_CREATOR)
        return filter == DC_FILTER_ROLE_AUT ? FilteredElementContents(doc.get(), name, L"role", L"aut") : L"";
    if (element == DC_IDENTIFIER && filter == DC_FILTER_SCHEME_ISBN)
        return FilteredElementContents(doc.get(), name, L"scheme", L"isbn");
    return FirstElementContent(doc.get(), name);
}

std::wstring LxdOEBPackage::Cached(std::wstring& cache, eDublinCoreElement element, eDublinCoreAttribute filter) {
    if (cache.empty()) cache = GetDublinCoreMetaData(element, filter);
    return cache;
}

std::wstring LxdOEBPackage::GetTitle() { return Cached(m_title, DC_TITLE, DC_FILTER_NONE); }
std::wstring LxdOEBPackage::GetPublisher() { return Cached(m_publisher, DC_PUBLISHER, DC_FILTER_NONE); }
std::wstring LxdOEBPackage::GetLexiquillID() { return Cached(m_lexiquillID, DC_IDENTIFIER, DC_FILTER_NONE); }
std::wstring LxdOEBPackage::GetAuthor() { return Cached(m_author, DC_CREATOR, DC_FILTER_ROLE_AUT); }
std::wstring LxdOEBPackage::GetCopyright() { return Cached(m_copyright, DC_RIGHTS, DC_FILTER_NONE); }
std::wstring LxdOEBPackage::GetTextDate() { return Cached(m_textDate, DC_DATE, DC_FILTER_NONE); }
std::wstring LxdOEBPackage::GetRealISBN() { return Cached(m_realISBN, DC_IDENTIFIER, DC_FILTER_SCHEME_ISBN); }
std::wstring LxdOEBPackage::GetDescription() { return Cached(m_description, DC_DESCRIPTION, DC_FILTER_NONE); }

std::wstring LxdOEBPackage::GetSearchLanguage() {
    if (m_searchLanguage.empty())
        m_searchLanguage = std::to_wstring(SearchLanguageOf(GetDublinCoreMetaData(DC_LANGUAGE, DC_FILTER_NONE)));
    return m_searchLanguage;
}
