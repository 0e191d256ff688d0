// Rolling numbered names of temporary files.
#include "LxdFileCounter.h"

#include "lxu/files.h"
#include "lxu/numbers.h"

namespace {

// How many generations of files stay before the oldest is deleted.
constexpr DWORD kKeptGenerations = 10;

} // namespace

LxdFileCounter::LxdFileCounter(std::wstring& folder, std::wstring& prefix) : m_folder(folder), m_prefix(prefix) {}

LxdFileCounter::~LxdFileCounter() = default;

std::wstring LxdFileCounter::NamePart(DWORD number) const {
    std::wstring digits;
    DWordToWstrDec(digits, number, false);
    return L"_" + m_prefix + digits + L"_";
}

std::wstring LxdFileCounter::GetNextName() {
    if (m_deletionMode && m_count > kKeptGenerations)
        DeleteFilesFromDir(m_folder, NamePart(m_count - kKeptGenerations), false);
    if (m_deletionMode) ++m_count;
    return NamePart(m_count);
}

void LxdFileCounter::SetDeletionMode(bool on) {
    m_deletionMode = on;
}
