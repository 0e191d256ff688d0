#pragma once
// Removing markup from HTML text.
#include "lxu/export.h"

#include <string>
#include <vector>

class LXU_API LxuHTMLClean {
public:
    // Removes every tag, comment and "<!" / "<?" marker; text and character references stay as
    // written.
    static std::string TotalClean(const std::string& html);
    static std::wstring TotalClean(const std::wstring& html);
    // Removes the start and end tags of the named elements (any case); their content stays.
    static std::string TagClean(const std::string& html, const std::vector<std::string>& names);
    static std::wstring TagClean(const std::wstring& html, const std::vector<std::string>& names);
};
