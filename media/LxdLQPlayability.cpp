// Whether a media format is to be played: the template's override, else its player check.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdTemplatePrefs.h"

bool LxdLQMediaDO::SetOverrideIsPlayable(WORD format, bool playable) {
    LxdTemplatePrefs* prefs = TemplatePrefs();
    return prefs && prefs->SetOverrideIsPlayable(format, playable);
}

bool LxdLQMediaDO::GetShouldTryToPlayMedia(WORD format) {
    LxdTemplatePrefs* prefs = TemplatePrefs();
    return prefs && (prefs->GetOverrideIsPlayable(format) || prefs->GetIsMediaPlayable(format));
}
