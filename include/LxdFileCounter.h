#pragma once
// Numbered name parts for generated files, "_" + prefix + number + "_". While deletion is on,
// each new number first deletes the files of the folder that carry the part ten numbers back, so
// that about the ten latest generations survive; with deletion off the number stands still.
// Numbers start at 1 again in every run.
#include <string>

#include "LxdExport.h"

#include "lxu/types.h"

class LXD_API LxdFileCounter {
public:
    LxdFileCounter(std::wstring& folder, std::wstring& prefix);
    virtual ~LxdFileCounter();

    // The next name part.
    std::wstring GetNextName();
    void SetDeletionMode(bool on);

private:
    std::wstring NamePart(DWORD number) const;

    DWORD m_count = 0;
    std::wstring m_folder;
    std::wstring m_prefix;
    bool m_deletionMode = true;
};
