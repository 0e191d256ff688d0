#pragma once
// The book compiler's input file "line1.txt": one line of seventeen "|"-separated fields, of which
// the cover (fields 4 to 7) and the title (field 17) are read and set here; the other fields are
// kept as they were read.
#include "LxdExport.h"
#include <string>

class LXD_API LxdLineOneTxt {
public:
    // Everything empty, not changed.
    LxdLineOneTxt();
    LxdLineOneTxt(const LxdLineOneTxt&) = default;
    LxdLineOneTxt& operator=(const LxdLineOneTxt&) = default;
    virtual ~LxdLineOneTxt();

    // The file becomes folder + separator (when missing) + "line1.txt".
    void SetDir(std::wstring& folder);
    std::wstring GetInputFileName();
    // Reads the fields of the first line; a short line leaves the missing fields empty. False,
    // with nothing changed, when the file cannot be read or is empty.
    bool ReadFile();
    // Writes the seventeen fields as one line without line end. A "|" inside the cover or the
    // title is written as "¦" and a line end inside any field as a blank.
    bool WriteFile();

    // The name of the cover code (field 6): "Undefined", "Shockwave Flash", "Single Frame SWF",
    // "Jpeg", "Gif"; empty for any other code.
    std::wstring GetBookCoverFormat();
    // "Shockwave Flash" and "Single Frame SWF" choose a Flash cover "Cover.swf"; any other name
    // removes the cover. Marks the data changed when the cover code changes.
    void SetBookCoverFormat(std::wstring& name);
    // Marks the data changed when the title differs from the stored one.
    void SetTitle(std::wstring& title);
    // Set by the two setters; nothing clears it.
    bool IsDataChanged();

private:
    std::wstring m_path;
    std::wstring m_folder;
    bool m_changed = false;
    std::wstring m_fields1to3;
    std::wstring m_coverText;   // field 4
    std::wstring m_coverBook;   // field 5
    std::wstring m_coverFormat; // field 6
    std::wstring m_coverFile;   // field 7
    std::wstring m_fields8to16;
    std::wstring m_title; // field 17
};
