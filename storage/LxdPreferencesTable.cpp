// The NAME/VALUE table class: created in the store's layout, filled from "name|kind|value" lines.
#include "LxdPreferences.h"

#include <filesystem>

#include "LxdFieldNames.h"
#include "LxdSecretSettings.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgEmptyName{45};
constexpr eLQMessage kMsgFileMissing{142};
constexpr eLQMessage kMsgCancelled{155};
constexpr eContextProgressIndicator kFillStarts{7};
constexpr eContextProgressIndicator kFillStep{0};

enum class ValueFile { kMissing, kOutside, kInside };

// Where the file a "file" value names really lies: its name is checked by its spelling first,
// but a link inside the input folder could still lead anywhere, so the path is resolved (links
// and letter case) and must stay below the resolved folder. `resolved` is the path to read.
ValueFile LocateValueFile(const std::wstring& folder, const std::wstring& name, std::wstring& resolved) {
    namespace fs = std::filesystem;
    std::wstring spelled = folder;
    AddDirSeparator(spelled);
    spelled += name;
    std::error_code ec;
    const fs::path file = fs::canonical(lxu::ToOsPath(lxu::ResolvePath(spelled)), ec);
    if (ec || !fs::is_regular_file(file, ec)) return ValueFile::kMissing;
    const fs::path root = fs::canonical(lxu::ToOsPath(lxu::ResolvePath(folder)), ec);
    if (ec) return ValueFile::kMissing;
    const fs::path below = file.lexically_relative(root);
    if (below.empty() || *below.begin() == "..") return ValueFile::kOutside;
    resolved = lxu::FromOsPath(file);
    return ValueFile::kInside;
}

void Write(std::ofstream& out, const std::wstring& text) {
    const std::string narrow = WstringToPChar(text);
    out.write(narrow.data(), static_cast<std::streamsize>(narrow.size()));
}

} // namespace

LxdPreferencesTable::LxdPreferencesTable() = default;

LxdPreferencesTable::~LxdPreferencesTable() = default;

bool LxdPreferencesTable::SetInputFile(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(GetDirSeparator());
    m_inputFileDir = separator == std::wstring::npos ? path : path.substr(0, separator);
    return LxdLQTable::SetInputFile(path);
}

void LxdPreferencesTable::CreateIndex() {
    if (m_pTable) m_pTable->AddIndex(lxd::tag::NAME, lxd::fld::NAME, nullptr, false, false, true);
}

bool LxdPreferencesTable::CreateTable() {
    if (!m_pTable) return false;
    m_pTable->AddField(lxd::fld::NAME, 'C', 40, 0);
    m_pTable->AddField(lxd::fld::VALUE, 'M', 10, 0);
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, true, true) == 0;
}

bool LxdPreferencesTable::LoadPreferences() {
    if (!m_pInputFile) return true;
    while (m_pInputFile->NextLine()) {
        std::wstring name, kind, value;
        m_pInputFile->GetField(name);
        m_pInputFile->GetField(kind);
        m_pInputFile->GetField(value);
        if (WstrToLower(kind) == L"file") {
            const std::wstring fileName = value;
            value.clear();
            std::wstring path;
            ValueFile where = ValueFile::kMissing;
            if (!fileName.empty())
                where = lxu::IsSafeRelativeName(fileName) ? LocateValueFile(m_inputFileDir, fileName, path)
                                                          : ValueFile::kOutside;
            if (where == ValueFile::kOutside) {
                // Only files inside the input folder may go into a table that is shipped.
                std::wstring refused = fileName;
                SendMsg(kMsgFileMissing, &refused, nullptr, nullptr);
            } else if (where == ValueFile::kInside) {
                ReadFileToWstring(path, value);
            }
        }
        m_pending.AddPreference(name, value);
    }
    return true;
}

bool LxdPreferencesTable::FillTable() {
    if (!m_pTable || !m_pTable->IsTableOpen()) return false;
    if (!LoadPreferences()) return false;
    m_recordCounter = 1;
    Progress(0, 0, kFillStarts);
    while (m_pending.PopPreference(m_currentName, m_currentValue)) {
        if (!Progress(m_recordCounter, 0, kFillStep)) {
            SendMsg(kMsgCancelled, nullptr, nullptr, nullptr);
            return false;
        }
        AddRecord();
        ++m_recordCounter;
    }
    Progress(m_recordCounter, m_recordCounter, kFillStep);
    return true;
}

bool LxdPreferencesTable::AddRecord() {
    m_pTable->StartAppend();
    m_pTable->Blank();
    if (m_currentName.empty()) SendMsg(kMsgEmptyName, &m_currentName, nullptr, nullptr);
    m_pTable->SetField(lxd::fld::NAME, m_currentName);
    m_pTable->SetField(lxd::fld::VALUE, m_currentValue);
    m_pTable->Append();
    return true;
}

bool LxdPreferencesTable::DumpFieldTitles(std::ofstream& out) {
    out << "Name\tValue\n\n";
    return true;
}

bool LxdPreferencesTable::DumpRecord(std::ofstream& out) {
    std::wstring name, value;
    m_pTable->GetField(lxd::fld::NAME, name);
    m_pTable->GetField(lxd::fld::VALUE, value);
    Write(out, name);
    out << '\t';
    // A secret is dumped as an empty value, protected or not.
    if (!lxd::secret::IsSecretValue(name, value)) Write(out, value);
    out << '\n';
    return true;
}
