#pragma once
// The book compiler's input file "lib.txt": one line "template |id |title |kind |" naming the
// book's template, its id, its title and its kind.
#include "LxdExport.h"
#include <string>

#include "LxdTypes.h"

class LXD_API LxdLibTxt {
public:
    // Every value empty.
    LxdLibTxt();
    LxdLibTxt(const LxdLibTxt&) = default;
    LxdLibTxt& operator=(const LxdLibTxt&) = default;
    virtual ~LxdLibTxt();

    // The file becomes folder + separator (when missing) + "lib.txt".
    void SetDir(std::wstring& folder);
    // Reads the four values from the file's first line; a value missing from the line is
    // emptied. False, with nothing changed, when the file cannot be read or has no field.
    bool ReadFile();
    // Writes the line. A "|" inside a value is written as "¦" and a line end as a blank, so that
    // the value cannot shift the fields after it.
    bool WriteFile();

    std::wstring GetTemplateName();
    std::wstring GetLexiquillID();
    std::wstring GetTitle();
    void SetTemplateName(std::wstring& name);
    void SetLexiquillID(std::wstring& id);
    void SetTitle(std::wstring& title);
    // The kind as the number its text begins with; 0 for a text that is no number.
    eBookType GetBookType();

private:
    std::wstring m_path;
    std::wstring m_templateName;
    std::wstring m_lexiquillID;
    std::wstring m_title;
    std::wstring m_bookType;
};
