// Reading and writing the purchase descriptor "book.lqc".
#include "LxdLQCFile.h"

#include <algorithm>

#include "LxdLayoutConstants.h"
#include "LxdTextFiles.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "storage/LxdStoredSecret.h"

namespace {

struct Key {
    std::wstring (*name)();
    std::wstring LxdLQCFile::*member;
};

// The keys in the order of the file.
const Key kKeys[] = {
#define LXD_LQC_KEY_ROW(name, text, member) {&Get##name##StringConst, &LxdLQCFile::member},
    LXD_LQC_FILE_KEYS(LXD_LQC_KEY_ROW)
#undef LXD_LQC_KEY_ROW
};

// One line per value: a line end inside it would start a line of its own.
std::wstring OneLine(std::wstring value) {
    std::replace_if(value.begin(), value.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
    return value;
}

// The password as the file keeps it: protected when there is one. False when it cannot be
// protected (it is then not written at all).
bool StoredPassword(const std::wstring& password, std::wstring& stored) {
    std::string sealed;
    const bool kept = lxd::secret::SealForStorage(password, sealed);
    stored.assign(sealed.begin(), sealed.end());
    return kept;
}

} // namespace

LxdLQCFile::LxdLQCFile() = default;

LxdLQCFile::~LxdLQCFile() = default;

void LxdLQCFile::SetDir(std::wstring& folder) {
    m_dir = folder;
    m_path = folder;
    AddDirSeparator(m_path);
    m_path += GetConstStrInstallBookLqcName();
}

std::wstring* LxdLQCFile::GetValueByKey(std::wstring key) {
    for (const Key& k : kKeys)
        if (k.name() == key) return &(this->*k.member);
    return nullptr;
}

bool LxdLQCFile::Read() {
    LxdInputFile input;
    if (!input.Open(m_path)) return false;
    std::wstring delimiter = L"=";
    input.SetDelimeter(delimiter);
    const std::wstring passwordKey = GetDownloadPasswordStringConst();
    while (input.NextLine()) {
        std::wstring key, value;
        input.GetField(key);
        std::wstring* target = GetValueByKey(key);
        if (!target) continue;
        input.GetRestOfLine(value);
        Crop(value);
        *target = key == passwordKey ? lxd::secret::OpenStored(value) : value;
    }
    input.Close();
    return true;
}

bool LxdLQCFile::Write() {
    std::wstring password;
    if (!StoredPassword(m_downloadPassword, password)) return false;
    LxdOutputFile output;
    if (!output.OpenReplacing(m_path)) return false;
    for (const Key& k : kKeys) {
        std::wstring line = k.name() + L"=" + OneLine(k.member == &LxdLQCFile::m_downloadPassword ? password
                                                                                                   : this->*k.member);
        output.AddToFile(line, true);
    }
    return output.Commit();
}
