#pragma once
// How the page code treats the media of a format, and where a medium's data lives.
#include <cstdint>

// The kind of a media format for the page code. A template with per-format settings names the
// kind of each of its formats; otherwise a fixed table of the built-in formats decides.
enum eSpecialMediaFormats : std::int32_t {
    LXD_SMF_NO_MEDIA = 0, // nothing to show
    LXD_SMF_PLAIN = 1,    // no special handling (format NONE)
    LXD_SMF_PLAYED = 2,   // played by a player
    LXD_SMF_HTML = 3,     // an HTML text: the article itself
    LXD_SMF_JPG = 4,      // a JPEG-like picture
    LXD_SMF_GIF = 5,      // a GIF-like picture
    LXD_SMF_OWN_HTML = 6, // a file that holds its own HTML fragment
};

// Where a medium's data lives; its values are the table layer's (LxdLQTable.h).
enum eLocation : std::int32_t;
