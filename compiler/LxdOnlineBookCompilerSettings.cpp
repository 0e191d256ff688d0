// The web-site compiler's settings: the names of "OnlineBook.ini", its [Options] read into the
// compiler, the page extension and the display mode made from them.
#include "LxdOnlineBookCompiler.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwctype>
#include <vector>

#include "LxdDO.h"
#include "LxdDOID.h"
#include "LxdDisplayMode.h"
#include "LxdHTML.h"
#include "lxu/codepage.h"
#include "lxu/ini.h"
#include "lxu/numbers.h"
#include "lxu/text.h"

#define LXD_DEFINE_NARROW_ONLINE_NAME(name, text)                                                           \
    const char* GetConstStr##name() { return text; }
#define LXD_DEFINE_WIDE_ONLINE_NAME(name, text)                                                             \
    std::wstring GetConstStr##name() {                                                                      \
        static const std::wstring value = L"" text;                                                         \
        return value;                                                                                       \
    }
LXD_ONLINE_INI_NAMES(LXD_DEFINE_NARROW_ONLINE_NAME, LXD_DEFINE_WIDE_ONLINE_NAME)
#undef LXD_DEFINE_NARROW_ONLINE_NAME
#undef LXD_DEFINE_WIDE_ONLINE_NAME

namespace {

// The settings file's values are read into a buffer of this size; a longer value is cut.
constexpr std::size_t kValueBuffer = 256;

// The number a value begins with, as the C library reads it; 0 for none. Out of range gives the
// nearest long.
long ReadLong(const std::string& value) { return std::strtol(value.c_str(), nullptr, 10); }

// A page extension is a plain name part: one to eight letters and digits. Anything else (a dot,
// a separator, "..") would carry every page name out of the site folder.
bool IsPlainExtension(const std::wstring& extension) {
    if (extension.empty() || extension.size() > 8) return false;
    for (wchar_t c : extension)
        if (c > 0x7F || !std::iswalnum(static_cast<wint_t>(c))) return false;
    return true;
}

// MaxFileSize is given in thousands of bytes: negative gives 0, a product past 32 bits the
// largest limit.
DWORD MaxFileSizeOf(long thousands) {
    if (thousands <= 0) return 0;
    const unsigned long long bytes = static_cast<unsigned long long>(thousands) * 1000ull;
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(bytes);
}

} // namespace

// The flags read as "any non-zero integer is true", each with the display-mode bits it adds (0:
// the flag is only answered to the tool).
struct LxdOnlineBookCompiler::FlagKey {
    const char* key;
    bool LxdOnlineBookCompiler::*flag;
    DWORD modeBits;
};

const LxdOnlineBookCompiler::FlagKey LxdOnlineBookCompiler::kFlagKeys[] = {
    {GetConstStrOverwriteMedia(), &LxdOnlineBookCompiler::m_overwriteMedia, DM_OVERWRITE_MEDIA_FILES},
    {GetConstStrChildHyperlinks(), &LxdOnlineBookCompiler::m_childHyperlinks,
     DM_LINKS_TO_CHILDREN_MEDIA | DM_LINKS_TO_CHILDREN_HTML},
    {GetConstStrCopyright(), &LxdOnlineBookCompiler::m_addCopyright, DM_COPYRIGHT},
    {GetConstStrIncludeAmiInToc(), &LxdOnlineBookCompiler::m_includeAmiInToc, 0},
    {GetConstStrFilePerArticle(), &LxdOnlineBookCompiler::m_filePerArticle, DM_CREATE_FILE_PER_ARTICLE},
    {GetConstStrMediaPagesForAllAmi(), &LxdOnlineBookCompiler::m_pagesForAllAmi, 0},
    {GetConstStrAddBookTitleToToc(), &LxdOnlineBookCompiler::m_bookTitleInToc, 0},
    {GetConstStrCreateOnlyHtmlBody(), &LxdOnlineBookCompiler::m_htmlBodyOnly, DM_HTML_BODY_ONLY},
    {GetConstStrRelativePathToIcons(), &LxdOnlineBookCompiler::m_relativeIconPath, DM_RELATIVE_PATH_TO_MEDIA},
    {GetConstStrTOCIgnoreDigitsInTitle(), &LxdOnlineBookCompiler::m_ignoreDigitsInTitle, 0},
};

std::wstring LxdOnlineBookCompiler::IniPath() const { return m_outputDir + L"/" + GetConstStrOnlineIniFile(); }

std::string LxdOnlineBookCompiler::ReadOption(const char* key) const {
    char buffer[kValueBuffer] = {};
    if (!GetIniValue(IniPath(), GetConstStrOptions(), key, buffer, sizeof buffer)) return {};
    return buffer;
}

bool LxdOnlineBookCompiler::ReadSettingsFromIniFile() {
    for (const FlagKey& entry : kFlagKeys) this->*entry.flag = ReadLong(ReadOption(entry.key)) != 0;
    m_maxFileSize = MaxFileSizeOf(ReadLong(ReadOption(GetConstStrMaxArticlesFileSize())));

    const std::string divideLevel = ReadOption(GetConstStrTOCDivideLevel());
    m_tocDivideLevel = divideLevel.empty() ? 2 : static_cast<WORD>(ReadLong(divideLevel));
    const std::string itemsPerPage = ReadOption(GetConstStrTOCItemPerPage());
    m_tocItemsPerPage = itemsPerPage.empty() ? 50 : static_cast<WORD>(ReadLong(itemsPerPage));

    const std::string list = ReadOption(GetConstStrExtensionList());
    std::vector<std::wstring> extensions;
    WstringToVector(list.empty() ? std::wstring(L"html,asp") : PCharToWstring(list), extensions, L',');
    std::wstring extension = L"html";
    const std::string chosen = ReadOption(GetConstStrFileExetension());
    if (!chosen.empty()) {
        // An index outside the list, or an entry that is no plain extension, keeps "html".
        const long index = ReadLong(chosen);
        if (index >= 0 && static_cast<unsigned long>(index) < extensions.size() &&
            IsPlainExtension(extensions[static_cast<std::size_t>(index)]))
            extension = extensions[static_cast<std::size_t>(index)];
    }
    m_fileExtension = L"." + extension;
    LxdHTML::SetHTMLExtension(m_fileExtension);
    return true;
}

void LxdOnlineBookCompiler::GetOnlineTemplateName() {
    m_onlineTemplate = PCharToWstring(ReadOption(GetConstStrOnlineTemplate()));
}

void LxdOnlineBookCompiler::GetMergeLevel() {
    m_mergeLevel = static_cast<WORD>(ReadLong(ReadOption(GetConstStrMergeLevel())));
}

DWORD LxdOnlineBookCompiler::GetDisplayMode() const {
    DWORD mode = DM_ONLINE_COMPILE;
    for (const FlagKey& entry : kFlagKeys)
        if (this->*entry.flag) mode |= entry.modeBits;
    return mode;
}

std::wstring LxdOnlineBookCompiler::GetIDString(DWORD id) {
    std::wstring text;
    DWordToWstrDec(text, id, true);
    return text.substr(1);
}

std::wstring LxdOnlineBookCompiler::GetIDString(LxdDO* object) {
    LxdDOID* id = object ? object->GetID(nullptr, false) : nullptr;
    return GetIDString(id ? id->GetID() : 0);
}
