// The native content source: the path of "Tree.txt" and neutral item answers.
#include "LxdLQBookContent.h"

#include "LxdLQTable.h"
#include "lxu/paths.h"

LxdLQBookContent::LxdLQBookContent() { m_kind = 0; }

LxdLQBookContent::~LxdLQBookContent() = default;

// Loading reports false, and the getters below read no state, so their answers are the same before
// and after this call.
bool LxdLQBookContent::LoadContent() { return false; }
std::int16_t LxdLQBookContent::GetLevel() { return -1; }
// All 32 bits set, which keeps this answer distinct from id 0.
DWORD LxdLQBookContent::GetID() { return 0xFFFFFFFF; }
eMOType LxdLQBookContent::GetMOType() { return LXD_MO_UNDEF; }
BYTE LxdLQBookContent::GetMediaType() { return 0; }
BYTE LxdLQBookContent::GetFormat() { return 0; }
std::wstring LxdLQBookContent::GetName() { return {}; }
std::wstring LxdLQBookContent::GetCaption() { return {}; }
BYTE LxdLQBookContent::GetHtmlLevel() { return 0; }
std::wstring LxdLQBookContent::GetViewData() { return {}; }
eLocation LxdLQBookContent::GetLocation() { return LXD_LOC_UNDEF; }
std::wstring LxdLQBookContent::GetMediaFileName() { return {}; }
BYTE LxdLQBookContent::IsViewdataFileName() { return 0; }
// The caller's string is left untouched, so only the false result tells that there is no item.
bool LxdLQBookContent::GetNextUnusedItem(std::wstring&) { return false; }
bool LxdLQBookContent::NextItem() { return false; }

// Built anew on each call, so it follows the current m_inputDir; the separator is added to a copy.
std::wstring LxdLQBookContent::GetTreeFileName() const {
    std::wstring path = m_inputDir;
    AddDirSeparator(path);
    return path + L"Tree.txt";
}
