// Import of a book's further input files.
#include "LxdFilesImport.h"

#include "LxdBookContent.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdLayoutInternal.h"

namespace {

// A manifest name is joined to both folders: it must stay inside them.
bool StaysInside(const std::wstring& name) {
    if (name.empty() || name.find(L'\\') != std::wstring::npos) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find(L'/', start);
        const std::wstring component = name.substr(start, end == std::wstring::npos ? end : end - start);
        if (component.empty() || component == L"..") return false; // also an absolute name
        if (end == std::wstring::npos) return true;
        start = end + 1;
    }
}

// Makes the folders of a name's path below `root`, one level at a time; a level that exists
// already is fine. Stops at the first that can be neither made nor found.
void MakeFoldersOf(const std::wstring& root, const std::wstring& name) {
    for (std::size_t slash = name.find(L'/'); slash != std::wstring::npos; slash = name.find(L'/', slash + 1)) {
        const std::wstring folder = root + name.substr(0, slash);
        if (!CreateDir(folder) && !DirectoryExists(folder)) return;
    }
}

std::wstring WithSeparator(std::wstring folder) {
    if (!folder.empty()) AddDirSeparator(folder);
    return folder;
}

} // namespace

LxdFilesImport::LxdFilesImport() = default;
LxdFilesImport::~LxdFilesImport() = default;

void LxdFilesImport::Init(LxdBookContent* reader, std::wstring& inputFolder, std::wstring& bookFolder) {
    m_reader = reader;
    m_source = WithSeparator(inputFolder);
    m_destination = bookFolder.empty() ? std::wstring()
                                        : WithSeparator(bookFolder) + lxd::layout::ExternalFilesDirName() +
                                              GetDirSeparator();
}

bool LxdFilesImport::Import() {
    if (!m_reader) return false;
    std::wstring name;
    if (!m_reader->GetNextUnusedItem(name)) return true;
    // Relative folders would resolve against whatever the working folder is.
    if (m_source.empty() || m_destination.empty()) return false;
    bool prepared = false;
    do {
        if (name.compare(0, 2, L"./") == 0) name.erase(0, 2);
        if (!StaysInside(name)) continue;
        if (!prepared) {
            if (DirectoryExists(m_destination))
                ClearDirectory(m_destination);
            else if (!CreateDir(m_destination))
                return false;
            prepared = true;
        }
        MakeFoldersOf(m_destination, name);
        CopyOneFile(m_source + name, m_destination + name, false);
    } while (m_reader->GetNextUnusedItem(name));
    return true;
}
