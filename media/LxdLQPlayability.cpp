// Whether a media format is to be played: the template's override, else its player check.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdTemplatePrefs.h"

LxdTemplatePrefs* LxdLQMediaDO::BookTemplate() {
    if (!m_book) return nullptr;
    if (!m_lq.templatePrefs) m_lq.templatePrefs = m_book->GetTemplatePrefs();
    return m_lq.templatePrefs;
}

bool LxdLQMediaDO::SetOverrideIsPlayable(WORD format, bool playable) {
    LxdTemplatePrefs* prefs = BookTemplate();
    return prefs && prefs->SetOverrideIsPlayable(format, playable);
}

bool LxdLQMediaDO::GetShouldTryToPlayMedia(WORD format) {
    LxdTemplatePrefs* prefs = BookTemplate();
    return prefs && (prefs->GetOverrideIsPlayable(format) || prefs->GetIsMediaPlayable(format));
}
