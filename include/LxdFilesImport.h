#pragma once
// Copies the input items that no article of a book used (the further files of an imported
// package) from the compiler's input folder into the book's folder "ExternalFiles".
#include "LxdExport.h"
#include <string>

class LxdBookContent;

class LXD_API LxdFilesImport {
public:
    // No content reader, empty folders.
    LxdFilesImport();
    LxdFilesImport(const LxdFilesImport&) = default;
    LxdFilesImport& operator=(const LxdFilesImport&) = default;
    virtual ~LxdFilesImport();

    // Keeps the reader (not owned); the source is the input folder, the destination the book
    // folder's "ExternalFiles".
    void Init(LxdBookContent* reader, std::wstring& inputFolder, std::wstring& bookFolder);
    // Copies each item the reader names, under its relative name ("./" at its start dropped,
    // sub-folders made). Before the first item "ExternalFiles" is emptied, or made. A name that
    // is absolute or holds "\", ".." or an empty component would leave the two folders and is
    // skipped; files that cannot be copied are passed over. False without a reader or folders,
    // or when "ExternalFiles" cannot be made; true otherwise, also when the reader names nothing
    // (nothing is touched then).
    bool Import();

private:
    LxdBookContent* m_reader = nullptr;
    std::wstring m_destination; // book folder + "/ExternalFiles/"
    std::wstring m_source;      // input folder + "/"
};
