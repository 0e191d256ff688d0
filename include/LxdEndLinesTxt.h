#pragma once
// The book compiler's input file "EndLines.txt": the closing lines of the book's outline
// "Tree.txt", the tree line of the copyright page (seventeen "|"-separated fields: level, article
// number, fourteen further fields, title) and that of the overview (its article number in field
// 2). Only the copyright page's title can be changed; every other field, and any line after the
// second, is written back as it was read.
#include "LxdExport.h"
#include <string>

class LXD_API LxdEndLinesTxt {
public:
    // Everything empty, not changed.
    LxdEndLinesTxt();
    LxdEndLinesTxt(const LxdEndLinesTxt&) = default;
    LxdEndLinesTxt& operator=(const LxdEndLinesTxt&) = default;
    virtual ~LxdEndLinesTxt();

    // The file becomes folder + separator + "EndLines.txt".
    void SetDir(const std::wstring& folder);
    std::wstring GetInputFileName() const;
    // Reads the two lines (CR LF or LF ends). False when the file cannot be read or holds fewer
    // than two lines; what was read by then stays (a one-line file sets the copyright page's
    // number and title). A title holding "|" keeps only its part before it.
    bool ReadFile();
    // Rewrites the file (CR LF line ends) through a temporary file that replaces it only when
    // complete; false, with the old file kept, when it cannot be written.
    bool WriteFile();

    std::wstring GetCopyrightPageTitle() const;
    // Stores the title and marks the data changed, also when the title is the same.
    void SetCopyrightPageTitle(const std::wstring& title);
    // Whether the title was set since construction.
    bool IsDataChanged() const;
    // The article numbers of the copyright page and of the overview (field 2 of each line).
    std::wstring GetCopyrightNum() const;
    std::wstring GetOverviewNum() const;

private:
    std::wstring m_path;
    std::wstring m_folder;
    bool m_changed = false;
    std::wstring m_lineHead;       // fields 1 to 16 of line 1, joined by "| "
    std::wstring m_copyrightTitle; // field 17 of line 1
    std::wstring m_closingText;    // line 2 and every further line, joined by line feeds
    std::wstring m_copyrightNum;
    std::wstring m_overviewNum;
};
