#pragma once
// Where each entry's bytes lie in the archive file. libzip reads every entry from the offset its
// directory record gives and never asks whether two entries share bytes; an archive whose
// entries overlap (one local record inside another's data, or many records pointing at the
// same data) expands a few kilobytes into gigabytes. This reads the directory itself and
// refuses such archives before anything is expanded.
#include <zip.h>

#include "archive_bytes.h"

namespace cxm {

// kOk when every entry's local record and data lie inside the file, apart from every other
// entry's and before the directory; kCorrupt when they overlap, or when the directory read here
// is not the one libzip read (another entry count or names).
short CheckEntriesApart(zip_t* archive, const ArchiveBytes& bytes);

} // namespace cxm
