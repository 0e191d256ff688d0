#pragma once
// The master HTML files of a book's input: a few large HTML files, listed in the input folder's
// "FileList.txt", that hold the texts of many articles. Each article begins with a marker line
// "<!Article=" id ">" and runs up to the next marker line or the end of its file.
//
// The book compiler reads them in tree order, article by article: when IsEndOfFile holds it opens
// the next file (OpenNextFile), then takes the article's text (ReadArticle) when the current
// marker line is the article's (IsArticle). So the articles stand in the master files in the
// order of the tree, and there is no way back to an earlier file.
#include "lxu/types.h"

#include <memory>
#include <string>
#include <vector>

class LxdInputFile;

class LxdMasterHtmlFile {
public:
    // No list, no file open, end of file set.
    LxdMasterHtmlFile();
    virtual ~LxdMasterHtmlFile();
    LxdMasterHtmlFile(const LxdMasterHtmlFile&) = delete;
    LxdMasterHtmlFile& operator=(const LxdMasterHtmlFile&) = delete;

    // Keeps the input folder and reads the names of its "FileList.txt"; false without that file.
    bool Init(std::wstring folder);
    // Opens the next file of the list; false past the last one or when it cannot be opened.
    bool OpenNextFile();
    // Whether the current line is the marker line of article `id`.
    bool IsArticle(DWORD id);
    // The lines after the current marker line up to the next one, each followed by CR LF. The
    // input stays on that marker line; the end of the file sets the end-of-file flag.
    std::wstring ReadArticle();
    // The current file is used up, or none is open.
    bool IsEndOfFile() const { return m_endOfFile; }

protected:
    void SetFolder(std::wstring folder);
    // A name that is an existing file is used as it is, any other is taken in the input folder.
    // Reads the file's first line; the end-of-file flag stays set when there is none.
    bool OpenFile(std::wstring name);
    bool IsMarkerLine();
    // The number after the marker, up to the first ">" of the current line.
    DWORD GetArticleID();

    std::wstring m_folder;
    std::wstring m_marker;
    std::unique_ptr<LxdInputFile> m_input;
    short m_fileIndex = -1;
    std::vector<std::wstring> m_fileList;
    bool m_endOfFile = true;
};
