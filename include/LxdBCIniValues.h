#pragma once
// The media-database settings of the book compiler's INI file: which of the publisher's media
// databases is chosen ("Database" of "Choose Media Database"), how the media-database compiler
// connects to it (section "<name> Media DB Connection") and where its media files lie (key
// "<name> MediaFiles" of the folder section). Static operations only; no state.
#include "LxdExport.h"

class LXD_API LxdBCIniValues {
public:
    // Each buffer is the caller's, of 256 bytes; every value is at most 255 characters.
    static constexpr unsigned kBufferSize = 256;

    // "Server", "Database", "UserId" and "Password" of the chosen database's connection section,
    // in that order, each into its buffer. False at the first value that is missing or too long
    // (the buffers filled before it keep their values), and without a chosen database or when
    // the section's name would be too long. The password is read whole, opened and cut to its
    // buffer; one this user cannot open is missing, and a plain (legacy) one is stored protected
    // in its place when the INI can be written. It goes to its buffer and nowhere else.
    static bool GetDatabaseConnectionDetails(char* server, char* database, char* userId, char* password);
    // The chosen database's media files folder into `path`; false as above.
    static bool GetMediaFilesPath(char* path);
};
