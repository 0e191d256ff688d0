#pragma once
// The parameters of an embedded-media marker's text ("7 FRAME=off WIDTH=20 alt=\"Dog\""): the
// first token is the media id; FRAME=, ALIGN=, WIDTH= and HEIGHT= (keys in any case, quotes
// removed) fill their getters; every other token, re-joined with single blanks, is the rest.
#include "lxu/export.h"

#include <string>

class LXU_API LxuEmbeddedParser {
public:
    // Tokens are separated by any of the separator characters; a quoted value keeps its
    // separators.
    LxuEmbeddedParser(const std::wstring& text, const std::wstring& separators);

    const std::wstring& GetID() const { return id_; }
    const std::wstring& GetFrame() const { return frame_; }
    const std::wstring& GetAlign() const { return align_; }
    const std::wstring& GetWidth() const { return width_; }
    const std::wstring& GetHeight() const { return height_; }
    const std::wstring& GetOtherAttributes() const { return other_; }

private:
    std::wstring id_, frame_, align_, width_, height_, other_;
};
