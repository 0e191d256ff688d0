// The content source of an OEB package: the root item, the parser's articles and media items,
// and the overview item, each answered by the state of the walk.
#include "LxdOEBBookContent.h"

#include "LxdLQTable.h"
#include "LxdOEBPackage.h"
#include "LxdOEBParser.h"

namespace {

// The parser numbers manifest items by index plus 2, so 1 stays free for the root. With five
// manifest items, theirs are 2 to 6 and further articles start at 7.
constexpr DWORD kRootId = 1;
constexpr DWORD kOverviewId = 999999998;
// Levels of 256 and more lie outside the outline.
constexpr std::int16_t kOverviewLevel = 300;
constexpr BYTE kMediaTypeNone = 10;
constexpr BYTE kMediaTypeText = 9;

} // namespace

LxdOEBBookContent::LxdOEBBookContent() { m_kind = 1; }

LxdOEBBookContent::~LxdOEBBookContent() = default;

bool LxdOEBBookContent::LoadContent() {
    if (m_inputDir.empty()) return false;
    if (!m_package) m_package = std::make_unique<LxdOEBPackage>();
    std::wstring folder = m_inputDir;
    // The result needs no check: when no package file is found the path stays empty and ReadFile
    // fails.
    m_package->SetDir(folder);
    return m_package->ReadFile();
}

bool LxdOEBBookContent::NextItem() {
    switch (m_state) {
    case kOverview:
        return false;
    case kBefore:
        m_state = kRoot;
        return true;
    case kRoot:
        m_state = kDocuments;
        // The parser takes the manifest and spine from the package here, so LoadContent has to
        // come first. As it is created in the call that enters kDocuments, the getters use it
        // unchecked in that state.
        if (!m_parser) {
            m_parser = std::make_unique<LxdOEBParser>();
            m_parser->Init(m_package.get(), m_inputDir, m_bookDir);
        }
        break;
    case kDocuments:
        break;
    }
    if (m_parser->NextArticle()) return true;
    // The state changes before the description is tested, so the walk ends for good either way: at
    // once without a description, at the next call with one.
    m_state = kOverview;
    return m_package && !m_package->GetDescription().empty();
}

std::int16_t LxdOEBBookContent::GetLevel() {
    switch (m_state) {
    case kDocuments:
        // The parser keeps its level while it hands out media, so a picture in a level 2 article
        // answers 3, one below its article.
        return static_cast<std::int16_t>(m_parser->GetLevel() + (m_parser->GetMOType() == LXD_MO_AMI ? 1 : 0));
    case kOverview:
        return kOverviewLevel;
    default:
        return 0;
    }
}

DWORD LxdOEBBookContent::GetID() {
    switch (m_state) {
    case kDocuments:
        return m_parser->GetID();
    case kOverview:
        return kOverviewId;
    default:
        return kRootId;
    }
}

eMOType LxdOEBBookContent::GetMOType() {
    switch (m_state) {
    case kDocuments:
        return m_parser->GetMOType();
    case kOverview:
        return LXD_MO_MB;
    default:
        return LXD_MO_MC;
    }
}

BYTE LxdOEBBookContent::GetMediaType() {
    switch (m_state) {
    case kDocuments:
        return m_parser->GetMediaType();
    case kOverview:
        return kMediaTypeText;
    default:
        return kMediaTypeNone;
    }
}

BYTE LxdOEBBookContent::GetFormat() { return m_state == kDocuments ? m_parser->GetFormat() : BYTE{LXD_MF_HTML}; }

// The package's texts are Unicode and the book's tables narrow: the title and the description
// keep every character as a reference where code page 1252 has none.
std::wstring LxdOEBBookContent::GetName() {
    switch (m_state) {
    case kDocuments:
        return m_parser->GetName();
    case kOverview:
        return L"Overview";
    default:
        return m_package ? lxd::oeb::InCodePage(m_package->GetTitle()) : std::wstring();
    }
}

std::wstring LxdOEBBookContent::GetCaption() { return m_state == kDocuments ? m_parser->GetCaption() : std::wstring(); }

BYTE LxdOEBBookContent::GetHtmlLevel() { return m_state == kDocuments ? m_parser->GetHtmlLevel() : BYTE{1}; }

std::wstring LxdOEBBookContent::GetViewData() {
    switch (m_state) {
    case kDocuments:
        return m_parser->GetContent();
    case kOverview:
        return m_package ? lxd::oeb::InCodePage(m_package->GetDescription()) : std::wstring();
    default:
        return {};
    }
}

eLocation LxdOEBBookContent::GetLocation() { return m_state == kDocuments ? m_parser->GetLocation() : LXD_LOC_TABLE; }

std::wstring LxdOEBBookContent::GetMediaFileName() {
    return m_state == kDocuments ? m_parser->GetContent() : std::wstring();
}

// The parser's content is markup for an article but a resolved path for a media item. GetViewData
// returns that same string in both cases, and this flag tells which it is.
BYTE LxdOEBBookContent::IsViewdataFileName() {
    return m_state == kDocuments && m_parser->IsContentFile() ? 1 : 0;
}

// Items are marked used as the walk reaches them, so a call before the documents are used up could
// hand out a picture that a later article still needs. Without a parser there is nothing to list.
bool LxdOEBBookContent::GetNextUnusedItem(std::wstring& path) { return m_parser && m_parser->GetNextUnusedItem(path); }
