// The reader's notes in the article text: each note's block goes right before the marker of its
// place, so that the notes of one place follow each other in the supplier's order.
//
// Places and their markers: 1 the start of the text ("<EM CLASS = dotxt_s></EM>", written with
// the heading), 2 its end ("<EM CLASS = dotxt_e></EM>", written by the paragraph numbering), 3 the
// note's paragraph ("<!p" + number + ">"); any other place counts as paragraph 1.
//
// Line breaks: a note at the end or at a paragraph past the first always starts with "<BR>"; of
// the notes leading the text (start, paragraph 1, other places) the first does not and every
// later one does. When the last note placed led the text, one more "<BR>" before the start marker
// closes their group.
#include "LxdLQMediaDO.h"

#include "LxdAnnotationDO.h"
#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdListDS.h"
#include "LxdUserPreferences.h"
#include "LxdPageTexts.h"
#include "lxu/numbers.h"

namespace {

constexpr eDSType kNotesOfArticle = static_cast<eDSType>(17);
constexpr int kNotesHidden = 3; // the note display type that shows no notes
constexpr int kPlaceStart = 1;
constexpr int kPlaceEnd = 2;
constexpr int kPlaceParagraph = 3;
constexpr wchar_t kBreak[] = L"<BR>";
constexpr wchar_t kParagraphMarkOpen[] = L"<!p";

std::wstring ParagraphMarker(BYTE number) {
    std::wstring digits;
    BYTEToWstrDec(digits, number, false);
    return kParagraphMarkOpen + digits + lxd::page::TagClose();
}

} // namespace

bool LxdLQMediaDO::InsertAnnotations(std::wstring& text, unsigned long articleId) {
    if (!m_lq.userPrefs) OpenUserPrefs();
    if (m_lq.userPrefs && static_cast<int>(m_lq.userPrefs->GetAnnotationDisplayType()) == kNotesHidden) return true;
    if (!m_book) return false;

    const bool markAdditions = lxd::HasAny(m_displayMode, DM_MARK_ADDITIONS);
    const auto wrapped = [&](const std::wstring& html) {
        return markAdditions ? lxd::page::Addition() + html + lxd::page::AdditionEnd() : html;
    };

    // The article of the id asks for its notes; it lives as long as the supplier made for it.
    const LxdLocalMOID id(static_cast<DWORD>(articleId));
    LxdLQMediaDO article(*m_book, id);
    LxdDS* supplier = m_book->GetDS(kNotesOfArticle, article, nullptr);
    auto* notes = dynamic_cast<LxdTagValueListDS*>(supplier);
    if (!notes) {
        if (supplier) m_book->ReleaseDS(supplier);
        return false;
    }

    bool anyInserted = false;
    bool firstLeadingDone = false;
    int lastPlace = 0;
    for (std::unique_ptr<LxdDO> entry(notes->GetStart()); entry; entry.reset(notes->GetNext(*entry))) {
        auto* note = dynamic_cast<LxdAnnotationDO*>(entry.get());
        if (!note) continue;
        note->SetDisplayMode(m_displayMode);
        const int place = static_cast<int>(note->GetAnnotationPlace());
        const BYTE paragraph = note->GetParagraphNo();
        const std::wstring marker = place == kPlaceStart        ? lxd::page::TextStart()
                                    : place == kPlaceEnd        ? lxd::page::TextEnd()
                                    : place == kPlaceParagraph  ? ParagraphMarker(paragraph)
                                                                : ParagraphMarker(1);
        const std::size_t at = text.find(marker);
        if (at == std::wstring::npos) continue;
        std::wstring html = note->PrepareData(false);
        if (html.empty()) {
            lastPlace = place;
            continue;
        }
        anyInserted = true;
        bool lineBreak = true;
        if (place != kPlaceEnd && !(place == kPlaceParagraph && paragraph > 1)) {
            lineBreak = firstLeadingDone;
            firstLeadingDone = true;
        }
        if (lineBreak) html.insert(0, kBreak);
        text.insert(at, wrapped(lxd::page::NoteStart() + html + lxd::page::NoteEnd()));
        lastPlace = place;
    }
    if (anyInserted && lastPlace == kPlaceStart) {
        const std::size_t start = text.find(lxd::page::TextStart());
        if (start != std::wstring::npos) text.insert(start, wrapped(kBreak));
    }
    m_book->ReleaseDS(supplier);
    return true;
}
