// The anchor translator: its anchor table, and the walk over the book's HTML articles.
#include "LxdAnchorTranslator.h"

#include "LxdFactory.h"
#include "LxdLQTable.h"
#include "LxdOebHtmlParser.h"
#include "LxdTable.h"
#include "LxdTranslateAnchorsTable.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "media/LxdPageTexts.h"
#include "storage/LxdFieldNames.h"

namespace f = lxd::fld;

namespace {

// Links that leave the book as they are written.
bool IsExternalLink(const std::wstring& value) {
    // Only the start of the value counts, so a scheme further inside a path does not make the link
    // external.
    for (const wchar_t* scheme : {L"http://", L"https://", L"mailto:", L"ftp://"})
        if (value.starts_with(scheme)) return true;
    return false;
}

} // namespace

LxdAnchorTranslator::LxdAnchorTranslator() = default;

LxdAnchorTranslator::~LxdAnchorTranslator() = default;

// Shared first step of Create and Open: it makes the folder and binds a new anchor table to the
// path "anchors" in it, without opening the table. With mustExist, a missing table fails before
// m_anchors is replaced, so an earlier table object stays in place.
bool LxdAnchorTranslator::Prepare(std::wstring& folder, bool mustExist) {
    CreateDir(folder);
    if (!DirectoryExists(folder)) return false;
    const std::wstring path = JoinPath(folder, L"anchors");
    if (mustExist && !TableExists(path, false)) return false;
    m_anchors = std::make_unique<LxdTranslateAnchorsTable>();
    m_anchors->Init(path, LXD_DB_CODEBASE, nullptr);
    return true;
}

bool LxdAnchorTranslator::Create(std::wstring& folder) {
    if (!Prepare(folder, false)) return false;
    lxd::OpenOrFail([&] { return m_anchors->CreateTable(); });
    return true;
}

bool LxdAnchorTranslator::Open(std::wstring& anchorsFolder, std::wstring& bookFolder) {
    if (!Prepare(anchorsFolder, true)) return false;
    // A table that cannot be opened would answer no look-up: every local link would be taken
    // for an external file.
    const bool open = lxd::OpenOrFail([&] {
        m_anchors->ReBuildIndexFile(false);
        return m_anchors->OpenTable(true);
    });
    if (!open) {
        // Dropping the table makes AddAnchor return false and Translate do nothing, instead of
        // working on a table that is not open.
        m_anchors.reset();
        return false;
    }
    // Set only after the table has opened; Translate needs both the table and this folder.
    m_bookFolder = bookFolder;
    return true;
}

bool LxdAnchorTranslator::AddAnchor(std::wstring anchorName, std::wstring fileName, std::wstring lqName) {
    return m_anchors && m_anchors->AddAnchor(std::move(anchorName), std::move(fileName), std::move(lqName));
}

bool LxdAnchorTranslator::Translate() {
    // With no anchor table or book folder there is nothing to translate, and that counts as
    // success.
    if (!m_anchors || m_bookFolder.empty()) return true;
    m_viewdata.reset(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    const std::wstring path = m_viewdataPath.empty() ? JoinPath(m_bookFolder, L"viewdata") : m_viewdataPath;
    const bool open =
        m_viewdata && lxd::OpenOrFail([&] { return m_viewdata->InitFile(path, false, false, false, true) == 0; });
    if (open) {
        // A return of 0 means the move reached a record; any other value ends the walk, as does
        // the end of the file.
        for (short at = m_viewdata->GotoFirstRec(nullptr); at == 0 && !m_viewdata->IsEndOfFile();
             at = m_viewdata->SkipRecs(nullptr, 1)) {
            unsigned char format = 0;
            m_viewdata->GetField(f::FORMAT, format);
            // Articles in other formats, and those whose text cannot be loaded, are passed over
            // and the walk goes on.
            if (format != LXD_MF_HTML || !LoadArticle()) continue;
            bool changed = false;
            TranslateLinks(changed);
            // Must run before the next SkipRecs, because SaveArticle writes to the record the
            // table stands on.
            if (changed) SaveArticle();
        }
    }
    m_viewdata.reset();
    return true;
}

// Reads the current record's article into m_articleText, either from the VIEWDATA field itself or
// from the file that field names. It also leaves m_location and m_filePath behind, which
// SaveArticle uses to write the text back to the same place, so the two calls must belong to the
// same record.
bool LxdAnchorTranslator::LoadArticle() {
    m_articleText.clear();
    unsigned char location = 0;
    m_viewdata->GetField(f::LOCATION, location);
    m_location = location;
    switch (m_location) {
    case LXD_LOC_TABLE:
        return m_viewdata->GetField(f::VIEWDATA, m_articleText) == 0;
    case LXD_LOC_FILE: {
        // The name comes from the input or an imported package: one that could leave the book
        // folder is neither read nor written.
        std::wstring name;
        m_viewdata->GetField(f::VIEWDATA, name);
        if (!lxu::IsSafeRelativeName(name)) return false;
        m_filePath = JoinPath(m_bookFolder, name);
        return ReadFileToWstring(m_filePath, m_articleText);
    }
    default:
        return false;
    }
}

bool LxdAnchorTranslator::SaveArticle() {
    if (m_location == LXD_LOC_TABLE)
        return m_viewdata->SetField(f::VIEWDATA, m_articleText) == 0 && m_viewdata->WriteRec() == 0;
    return WriteWstringToFile(m_filePath, m_articleText);
}

// Returns the new link target, or the value itself when the link must stay as written. A link with
// "#" whose anchor is unknown is kept whole, including any leading "./". A link without "#" that
// matches no anchor becomes the external-file token, a slash and the local path.
std::wstring LxdAnchorTranslator::TranslateValue(const std::wstring& value) {
    if (IsExternalLink(value)) return value;
    const std::wstring local = value.starts_with(L"./") ? value.substr(2) : value;
    std::wstring lqName;
    // For "./ch1.html#top", local is "ch1.html#top" and hash is 8, so the look-up gets anchor
    // "top" and file "ch1.html". A bare "#top" gives an empty file name.
    if (const std::size_t hash = local.find(L'#'); hash != std::wstring::npos) {
        if (m_anchors->FindLqNameInFile(local.substr(hash + 1), local.substr(0, hash), lqName)) return lqName;
        return value;
    }
    if (m_anchors->FindLqName(local, lqName)) return lqName;
    return lxd::page::TokExternalFile() + L"/" + local;
}

void LxdAnchorTranslator::TranslateLinks(bool& changed) {
    changed = false;
    LxdOebHtmlParser parser(m_articleText);
    for (std::size_t at = parser.FindHref(0); at != LxdOebHtmlParser::npos; at = parser.FindHref(at + 1)) {
        std::size_t start = 0, length = 0;
        // start and length are asked for anew on each pass, since an earlier replacement may have
        // changed the text's length and moved later links.
        const std::wstring value = parser.GetTagAttribute(L"href", at, false, &start, &length);
        if (value.empty()) continue;
        const std::wstring translated = TranslateValue(value);
        // An equal result needs no edit; if this holds for every link, changed stays false and the
        // article is not saved.
        if (translated == value) continue;
        parser.GetText().replace(start, length, translated);
        changed = true;
    }
    // The edits were made in the parser's own text, so they must be copied back before SaveArticle
    // can write them.
    if (changed) m_articleText = parser.GetText();
}
