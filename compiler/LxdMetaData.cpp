// The metadata interface's own services: the book kind and the input file of a kind.
#include "LxdMetaData.h"

#include "lxu/files.h"
#include "lxu/paths.h"

LxdMetaData::~LxdMetaData() = default;

eBookType LxdMetaData::GetBookType() { return LXD_BOOK_TYPE_NATIVE; }

std::wstring LxdMetaData::GetFileName(eMetaDataType, std::wstring&) const { return {}; }

bool LxdMetaData::GetMetadataFilePath(std::wstring& path, eMetaDataType kind, std::wstring* folder) {
    path.clear();
    if (kind == LXD_MD_NONE) return false;
    std::wstring where = folder ? *folder : m_inputDir;
    if (!DirectoryExists(where)) return false;
    const std::wstring name = GetFileName(kind, where);
    if (name.empty()) return false;
    path = where;
    AddDirSeparator(path);
    path += name;
    return FileExists(path);
}
