#pragma once
// Book packages: a book folder packed whole into one archive named after the book's ISBN, and a
// package unpacked into a folder of its own. The packing is the archive library's (LxdCompress).
#include "LxdExport.h"
#include <string>

class LxdCompress;

class LXD_API LxdLqbCompress {
public:
    LxdLqbCompress();
    LxdLqbCompress(const LxdLqbCompress& other);
    LxdLqbCompress& operator=(const LxdLqbCompress& other);
    virtual ~LxdLqbCompress();

    // Packs the whole book folder into the package `target`. A target that does not end in the
    // package extension (LBookSuffix) is a folder: the package is then that folder + separator +
    // ISBN + ".lqb", with the ISBN of the book folder's "libentry", and `target` is changed to
    // it. False when that ISBN cannot be read or is no plain file name, or the packing fails (a
    // partly written package is the caller's). `compressor` may be null: one is made for the call.
    bool CompressIntoLqb(std::wstring& bookFolder, std::wstring& target, LxdCompress* compressor);
    // Unpacks every file of the package into a folder named after the package's file name
    // without its extension (the stem: "/d/0123456789.lqb" and "/my.dir/book" give "0123456789"
    // and "book") inside `targetFolder`, and changes `targetFolder` to that folder. False when
    // the stem is no plain file name (nothing is written then) or the extraction fails; a
    // failed extraction leaves the folder as it was. `compressor` as above.
    bool DeCompressLqbFile(std::wstring& packagePath, std::wstring& targetFolder, LxdCompress* compressor);

private:
    // The ISBN of the first record of the folder's "libentry"; false when the table is missing,
    // cannot be opened or has no record.
    bool GetLexiquillID(std::wstring& bookFolder, std::wstring& isbn);
};
