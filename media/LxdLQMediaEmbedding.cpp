// Media embedded in an article's text: AMI children placed at their paragraph markers, and the
// HTML of one embedded media, plain or framed by the template's embedding fragments.
#include "LxdLQMediaDO.h"

#include <algorithm>

#include "LxdBook.h"
#include "LxdLibrary.h"
#include "LxdLQTable.h"
#include "LxdTable.h"
#include "LxdTemplatePrefs.h"
#include "lxu/codepage.h"
#include "lxu/embedded_parser.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/rcstring.h"
#include "lxu/text.h"
#include "media/LxdIdTexts.h"
#include "media/LxdPageTexts.h"
#include "storage/LxdFieldNames.h"

namespace {

// PARAGRPHNO: the paragraph in the low seven bits, the left side in the top bit; 0 and 99 (as
// whole bytes) place nothing.
constexpr BYTE kLeftSide = 0x80;
// A byte of 0x83 means paragraph 3 on the left, 0x03 paragraph 3 on the right. The two values
// below are compared with the whole byte, so 0xE3, which is 99 with the left bit, is not held back
// and looks for paragraph 99.
constexpr BYTE kParagraphBits = 0x7F;
constexpr BYTE kNotPlacedA = 0;
constexpr BYTE kNotPlacedB = 99;

// Message text of the link picture's alternative text on an embedded AMI item.
constexpr eLQMessage kToAmiPictureText{191};

const std::wstring kNone = L"NONE";
const std::wstring kDefault = L"DEFAULT";
const std::wstring kLeft = L"LEFT";

// The values that describe one embedded media.
struct EmbeddedValues {
    std::wstring id, alignment, frame, width, height, other;
};

} // namespace

// Visits the article's children by number and replaces the marker of each placed AMI child, so
// html must still carry its paragraph markers. The result is true on all paths; without a book, a
// tree table or the paragraph field, html stays as it is.
bool LxdLQMediaDO::EmbedMedia(std::wstring& html, unsigned long articleId) {
    namespace page = lxd::page;
    namespace fld = lxd::fld;
    if (!m_book) return true;
    std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
    if (!tree || !tree->IsFieldInTable(fld::PARAGRPHNO)) return true;
    DWORD children = 0;
    if (tree->Find(static_cast<std::uint32_t>(articleId), lxd::tag::ID, true) == 0)
        tree->GetField(fld::NUMCHILD, children);
    // A damaged count cannot name more children than the table has records.
    children = std::min(children, static_cast<DWORD>(std::max(tree->NumRecs(), 0)));
    for (DWORD number = 1; number <= children; ++number) {
        // Each round finds its record anew, so it does not depend on where the previous round left
        // the table. A number without a record is skipped.
        if (tree->Find(static_cast<std::uint32_t>(articleId), number, lxd::tag::TREE, true) != 0) continue;
        BYTE kind = 0, paragraph = 0;
        DWORD childId = 0;
        tree->GetField(fld::MOTYPE, kind);
        if (kind != LXD_MO_AMI) continue;
        tree->GetField(fld::ID, childId);
        tree->GetField(fld::PARAGRPHNO, paragraph);
        if (paragraph == kNotPlacedA || paragraph == kNotPlacedB) continue;

        std::wstring marker;
        BYTEToWstrDec(marker, static_cast<BYTE>(paragraph & kParagraphBits), false);
        marker = page::MarkupOpen() + L"p" + marker + page::TagClose();
        // For the byte 0x85 the marker holds p5. A child whose marker is not in the text is left
        // out and uses up no object number.
        const std::size_t position = html.find(marker);
        if (position == std::wstring::npos) continue;

        // The fetch of the child may move the shared tree table; everything needed was read.
        std::wstring none;
        const std::wstring block = EmbedOneMedia(none, childId, (paragraph & kLeftSide) == 0);
        const bool additions = lxd::HasAny(m_displayMode, DM_MARK_ADDITIONS);
        const bool screen = lxd::HasAny(m_displayMode, DM_SCREEN);
        std::wstring replacement;
        if (additions) replacement += page::Addition();
        if (screen) replacement += page::Embedded() + page::BreakClearAll();
        // position refers to html as it is before the replacement, so both surrounding strings are
        // obtained before FindAndReplace changes the text. An empty block still replaces the
        // marker with what surrounds it.
        replacement += GetBeforeEmbeddedStr(html, position) + block + GetAfterEmbeddedStr(html, position);
        if (additions) replacement += page::AdditionEnd();
        if (screen) replacement += page::EmbeddedEnd();
        FindAndReplace(html, marker, replacement);
        // EmbedOneMedia reads this counter for its object id but does not raise it. With the
        // counter at 2 the media just placed got ObjID2, and the next one gets ObjID3.
        ++m_lq.embeddedMediaCounter;
    }
    return true;
}

// A nonzero id names the item and right gives its side; with id 0 the values are parsed from
// embeddedText and right is ignored. The media strings come from GetMediaStr and, for framed
// media, go into a template fragment. A failed fetch or missing template preferences give an empty
// result.
std::wstring LxdLQMediaDO::EmbedOneMedia(std::wstring& embeddedText, unsigned long id, bool right) {
    namespace page = lxd::page;
    // The fetch and the media strings read the flag; it is cleared on every way out.
    struct EmbeddingScope {
        bool& flag;
        explicit EmbeddingScope(bool& f) : flag(f) { flag = true; }
        // Writes false, not the earlier value, so these scopes must not be nested.
        ~EmbeddingScope() { flag = false; }
    } scope(m_lq.embedding);

    EmbeddedValues v;
    if (id != 0) {
        v = {GetIDString(id), right ? L"RIGHT" : kLeft, L"0", L"0", L"on", L""};
    } else {
        const LxuEmbeddedParser parser(embeddedText, L" ");
        v = {parser.GetID(),    parser.GetAlign(),  parser.GetFrame(),
             parser.GetWidth(), parser.GetHeight(), parser.GetOtherAttributes()};
    }
    const unsigned long itemId = WstrToDWORD(v.id);

    bool alreadyPrepared = false;
    std::wstring pageFile, mediaFile, html, secondFile;
    if (!GetHtmlAndDumpMedia(v.id, alreadyPrepared, pageFile, mediaFile, html, &secondFile)) return {};
    LxdTemplatePrefs* prefs = TemplatePrefs();
    if (!prefs) return {};

    const bool ami = GetMOType(itemId) == LXD_MO_AMI;
    // A given frame value decides alone: anything but off, in any letter case, means framed.
    // Without one, AMI items are framed, and others when they name an alignment other than NONE.
    // This is settled before DEFAULT is resolved, so DEFAULT gives a frame even if the template's
    // default is NONE.
    const bool framed = !v.frame.empty() ? WstrToLower(v.frame) != L"off"
                                         : ami || (!v.alignment.empty() && v.alignment != kNone);
    if (v.alignment == kDefault) v.alignment = prefs->GetDefaultAlignment();
    const bool aligned = !v.alignment.empty() && v.alignment != kNone;
    std::wstring objectId = L"ObjID" + lxd::DWordToWstring(m_lq.embeddedMediaCounter);

    if (!framed) {
        if (aligned) v.other = page::AlignAttr() + v.alignment + L" " + v.other;
        std::wstring media = GetMediaStr(mediaFile, false, v.width, v.height, v.other, nullptr, &objectId);
        SearchAndReplace(media, page::TokId(), v.id);
        if (aligned)
            media = L"<TABLE ALIGN = " + v.alignment + L"><TR><TD> \r\n" + media + L"</TD></TR></TABLE>\r\n";
        return media;
    }

    const bool twoMedia = GetSpecialFormat(m_lq.secondMediaFormat) != LXD_SMF_NO_MEDIA;
    std::wstring fragment = twoMedia ? (ami ? prefs->GetEmbeddedAmi2Str() : prefs->GetEmbedded2Str())
                                     : (ami ? prefs->GetEmbeddedAmi1Str() : prefs->GetEmbedded1Str());
    std::wstring widthResult, first, second;
    if (twoMedia) {
        std::wstring zero = L"0", empty, noAttributes;
        // The second media is made first because its resulting width is the one asked for the
        // first: if it comes out 240 wide, the first is asked for 240. askedWidth is a copy, as
        // GetMediaStr takes the asked width by reference while it also writes widthResult.
        second = GetMediaStr(secondFile, true, zero, empty, noAttributes, &widthResult, nullptr);
        std::wstring askedWidth = widthResult;
        first = GetMediaStr(mediaFile, false, askedWidth, empty, v.other, &widthResult, &objectId);
    } else {
        first = GetMediaStr(mediaFile, false, v.width, v.height, v.other, &widthResult, &objectId);
        SearchAndReplace(first, page::TokId(), v.id);
    }

    std::wstring out;
    const bool left = v.alignment == kLeft;
    if (left) {
        out = prefs->GetLeftWrapS();
        // A media 300 wide gets a wrapper of 320. The wrapper opened here is closed by
        // GetLeftWrapE at the end, under the same condition.
        SearchAndReplace(out, page::TokWidth(), lxd::DWordToWstring(WstrToDWORD(widthResult) + 20));
    }

    std::wstring typeText;
    MediaTypeToString(typeText, static_cast<BYTE>(m_lq.localMediaType));
    SearchAndReplace(fragment, page::TokTypeIcon(), Crop(typeText));
    std::wstring captionText, captionColor;
    GetCaptionTextAndColor(GetEmbeddedCaption(itemId), captionText, captionColor);
    // The frame's own width, alignment and colour go in before the media does, so like-named
    // tokens in the inserted markup cannot be taken for the frame's.
    SearchAndReplace(fragment, page::TokWidth(), widthResult);
    SearchAndReplace(fragment, page::TokAlign(), v.alignment);
    SearchAndReplace(fragment, page::TokColor(),
                     lxd::HasAny(m_displayMode, DM_PRINT)
                         ? std::wstring(L"white")
                         : (m_book ? m_book->GetCaptionBGColor() : std::wstring()));

    // On a site page a fragment may show a value more than once; elsewhere only the first counts.
    const bool online = lxd::HasAny(m_displayMode, DM_ONLINE);
    auto fill = [&](const std::wstring& token, const std::wstring& value) {
        if (online)
            ReplaceAll(fragment, token, value);
        else
            SearchAndReplace(fragment, token, value);
    };
    fill(page::TokMedia(), first);
    fill(page::TokCaption(), captionText);
    fill(page::TokFullCaption(), m_lq.caption);
    fill(page::TokMovieName(), GetMediaName(itemId));
    fill(page::TokLanguageCode(), m_book ? m_book->GetBorder() : std::wstring());
    fill(page::TokColor2(), captionColor);
    fill(page::TokCellSpacing(), m_book ? m_book->GetCellSpacing() : std::wstring());

    if (ami) {
        if (lxd::HasAny(m_displayMode, DM_LEXI_KERN)) {
            SearchAndReplace(fragment, page::TokToAmi(), L"");
        } else {
            // The first media is already part of the fragment, so its id tokens are filled here as
            // well; with two media, nothing above has done that.
            ReplaceAll(fragment, page::TokId(), v.id);
            std::wstring icons;
            if (LxdLibrary* library = GetLibrary())
                library->GetPath(icons, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
            std::wstring picture = icons + GetDirSeparator() + page::MediaFolder();
            if (online) CopyIconToOnlineSite(picture);
            std::wstring reference;
            TranslateFileName(reference, picture, true);
            std::wstring alt;
            PCharToWstring(alt, LxuRCString::GetString(kToAmiPictureText).c_str());
            SearchAndReplace(fragment, page::TokToAmi(),
                             L"<IMG SRC=\"" + reference + L"\" ALT=\"" + alt + L"\" BORDER=0>");
        }
    }
    // Goes in last, so that none of the fills above touches tokens inside the second media.
    if (twoMedia) SearchAndReplace(fragment, page::TokMedia2(), second);
    out += fragment;
    if (left) out += prefs->GetLeftWrapE();
    return out;
}

std::wstring LxdLQMediaDO::GetMediaStringForLexiKern(WORD) {
    namespace page = lxd::page;
    // The format plays no part in this tag. Its tokens are left for EditMediaStr, which puts in
    // the current id and the size texts.
    return L"<IMG BORDER=0 LK_MEDIA_ID=" + page::TokId() + L" WIDTH=" + page::TokWidth() + L" HEIGHT=" +
           page::TokHeight() + L">";
}
