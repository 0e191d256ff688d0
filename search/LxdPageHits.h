#pragma once
// The found words of an article's page, framed by the word numbers the full-text engine reported.
//
// The engine numbers the words of the document it indexed: the zones made of the article's
// leading markers, the media zones (MEDIA's words take no number, ALLMEDIA's one word does), the
// title zone ST, then the body, which starts with the article's name. The page holds the same
// body behind its heading, whose title stands where the document's leading name stood. So the
// marking puts a head in front of the page that stands for the document's zones (the marker zones
// taken out of the page, the title zone), walks the words with the scanner the engine numbers
// with, frames every word whose number was found and whose text is the found word (in the page's
// search-hit texts), and takes the head off again; the markers stay out of the page.
#include <cstdint>
#include <string>

#include "lxft/vdk_api.h"

namespace lxd::search {

// Moves the leading markers of `html` into zones and puts them, then the title zone ("<ST>" name
// "</ST>", empty for a title query), in front of it.
void InsertHitHead(std::wstring& html, const std::wstring& name, bool titleQuery);
// The number the walk of the page starts from: 1, or, for a gallery item, after the words of
// its name and the gallery flag's word.
std::uint32_t FirstWordNumber(const std::wstring& name, bool inGallery);
// Frames the words of `html` at the hits' numbers, walking from the number `n`: at most `count`
// hits of the list, passing over a first hit on a wrapped zone value.
void FrameHits(std::wstring& html, const VdkHit* first, std::uint32_t count, std::uint32_t n);
// Erases everything up to the end of the first "</ST>" (the head).
void RemoveHitHead(std::wstring& html);
// Frames the first word of `html`; false when it has none.
bool FrameFirstWord(std::wstring& html);

} // namespace lxd::search
