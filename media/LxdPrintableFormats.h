#pragma once
// The media formats that print without a template's own lists: what the publishing tool, the
// word processor and the browser each take.
#include <algorithm>
#include <array>
#include <span>

#include "lxu/types.h"

namespace lxd::print {

// The user's printing application.
inline constexpr WORD kWordProcessor = 0;
inline constexpr WORD kBrowser = 1;
// A text object prints without a media format.
inline constexpr int kTextMediaType = 9;

// GIF, JPG and HTML.
inline constexpr std::array<WORD, 3> kWordProcessorFormats = {1, 2, 8};
// GIF, JPG, HTML and the three flash formats.
inline constexpr std::array<WORD, 6> kBrowserFormats = {1, 2, 8, 10, 16, 18};

inline std::span<const WORD> WordProcessorFormats() { return kWordProcessorFormats; }
inline std::span<const WORD> BrowserFormats() { return kBrowserFormats; }
// The publishing tool takes what the browser takes.
inline std::span<const WORD> PublishingToolFormats() { return kBrowserFormats; }

inline bool InList(std::span<const WORD> formats, WORD format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

} // namespace lxd::print
