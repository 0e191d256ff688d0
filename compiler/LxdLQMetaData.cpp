// The native metadata's folders, its load and save, and the title written into a folder's files.
#include "LxdLQMetaData.h"

#include "LxdAttributesTxt.h"
#include "LxdEndLinesTxt.h"
#include "LxdLayoutConstants.h"
#include "LxdLibTxt.h"
#include "LxdLineOneTxt.h"

namespace {

const std::wstring& AttributesFileName() {
    static const std::wstring name(L"attributes.txt");
    return name;
}

const std::wstring& LibEntryFileName() {
    static const std::wstring name(L"lib.txt");
    return name;
}

const std::wstring& TreeFileName() {
    static const std::wstring name(L"tree.txt");
    return name;
}

// The reader in `reader` (made when there is none) bound to `folder`.
template <typename Reader> Reader& ReaderFor(std::unique_ptr<Reader>& reader, std::wstring& folder) {
    if (!reader) reader = std::make_unique<Reader>();
    reader->SetDir(folder);
    return *reader;
}

} // namespace

LxdLQMetaData::LxdLQMetaData() = default;
LxdLQMetaData::~LxdLQMetaData() = default;

void LxdLQMetaData::SetInputDirs(std::wstring& folder) {
    if (folder == m_rootDir) return;
    m_inputDir = folder;
    const std::size_t outline = folder.rfind(GetConstStrOutlinePath());
    m_rootDir = outline == std::wstring::npos ? folder : folder.substr(0, outline);
    m_externalFilesDir = m_rootDir + GetConstStrExternalFilesInputPath();
    m_toolsDir = m_rootDir + GetConstStrToolsInputPath();
    ClearMetaData();
}

void LxdLQMetaData::ClearMetaData() {
    m_attributes.reset();
    m_libEntry.reset();
    m_lineOne.reset();
    m_endLines.reset();
    m_loaded = false;
}

bool LxdLQMetaData::LoadMetaData() {
    if (m_inputDir.empty() || m_loaded) return false;
    // Every file is read, also after one that could not be.
    bool read = ReaderFor(m_attributes, m_inputDir).ReadFile();
    read = ReaderFor(m_libEntry, m_inputDir).ReadFile() && read;
    read = ReaderFor(m_lineOne, m_inputDir).ReadFile() && read;
    read = ReaderFor(m_endLines, m_inputDir).ReadFile() && read;
    m_loaded = true;
    return read;
}

bool LxdLQMetaData::SaveMetaData() {
    if (!m_attributes || !m_libEntry || !m_lineOne || !m_endLines) return false;
    bool written = m_attributes->WriteFile();
    written = m_libEntry->WriteFile() && written;
    written = m_lineOne->WriteFile() && written;
    written = m_endLines->WriteFile() && written;
    UpdateTree(true);
    return written;
}

bool LxdLQMetaData::UpdateTitleInInputFiles(std::wstring& folder, std::wstring& title) {
    // Without a folder the files' names alone would name files wherever the process stands.
    if (folder.empty()) return false;
    m_inputDir = folder;
    m_lineOne = std::make_unique<LxdLineOneTxt>();
    m_lineOne->SetDir(m_inputDir);
    m_lineOne->ReadFile();
    m_lineOne->SetTitle(title);
    m_lineOne->WriteFile();
    // Only the first line: closing lines changed in memory belong to the folder they were read from.
    UpdateTree(false);
    m_lineOne.reset();

    m_libEntry = std::make_unique<LxdLibTxt>();
    m_libEntry->SetDir(m_inputDir);
    m_libEntry->ReadFile();
    m_libEntry->SetTitle(title);
    m_libEntry->WriteFile();
    m_libEntry.reset();
    return true;
}

std::wstring LxdLQMetaData::ReadLibraryEntry(std::wstring& folder, std::wstring (LxdLibTxt::*value)()) {
    m_libEntry = std::make_unique<LxdLibTxt>();
    m_libEntry->SetDir(folder);
    m_libEntry->ReadFile();
    return ((*m_libEntry).*value)();
}

std::wstring LxdLQMetaData::ReadTemplateName(std::wstring& folder) {
    return ReadLibraryEntry(folder, &LxdLibTxt::GetTemplateName);
}

std::wstring LxdLQMetaData::ReadTitle(std::wstring& folder) { return ReadLibraryEntry(folder, &LxdLibTxt::GetTitle); }

std::wstring LxdLQMetaData::GetFileName(eMetaDataType kind, std::wstring&) const {
    switch (kind) {
    case LXD_MD_ATTRIBUTES: return AttributesFileName();
    case LXD_MD_LIBENTRY: return LibEntryFileName();
    case LXD_MD_TREE: return TreeFileName();
    default: return {};
    }
}
