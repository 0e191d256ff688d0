#pragma once
// The user's annotation and highlight settings, and where the annotation INI fallbacks are.
#include "preferences/LxdUserPrefsState.h"

namespace lxd::user {

inline constexpr CachedText kAnnotationMyTitle{{L"AnnotationMyTitle", L""}, &State::annotationMyTitle};
inline constexpr CachedText kAnnotationStyle{{L"AnnotationStyle", L""}, &State::annotationStyle};
inline constexpr Cached<eAnnotationPlace> kAnnotationPlace{{L"AnnotationPlace", Form::Byte, 1},
                                                           &State::annotationPlace};
inline constexpr Cached<eAnnotationDisplayType> kAnnotationDisplayType{
    {L"AnnotationDisplayType", Form::Byte, 1}, &State::annotationDisplayType};
inline constexpr CachedText kAnnotationAuthor{{L"AnnotationAuthor", L""}, &State::annotationAuthor};
inline constexpr Cached<bool> kAnnotatDisplayInTree{{L"AnnotatDisplayInTree", Form::Bool, 1},
                                                    &State::displayAnnotationInTree};
inline constexpr CachedText kAnnotatPacketAuthor{{L"AnnotatPacketAuthor", L""},
                                                 &State::defaultAnnotationPacketAuthor};
inline constexpr CachedText kHighlightColor{{L"Highlight Color", L"FFFF00"}, &State::highlightColor};

// Keys of the annotation INI file: two in the interface language's section, one in "Default".
inline constexpr const char* kIniMyTitleKey = "default";
inline constexpr const char* kIniToolTipKey = "IconToolTip";
inline constexpr const char* kIniStyleSection = "Default";
inline constexpr const char* kIniStyleKey = "Style";

} // namespace lxd::user
