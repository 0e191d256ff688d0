#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/registry.h"

#include <cstdlib>

namespace {

bool ReadLibraryValue(int group, const char* name, std::string& value) {
    LxuRegistery key;
    return key.OpenKey(eLqRegDirLibrary, group, nullptr) && key.QueryValue(name, value) && !value.empty();
}

// A decimal number at the start of the text, as the C library reads it; 0 for none or a
// negative one.
unsigned long Number(const std::string& text) {
    const long number = std::strtol(text.c_str(), nullptr, 10);
    return number > 0 ? static_cast<unsigned long>(number) : 0;
}

// The program file of a command line: its quoted first part, or the text up to the first blank.
std::string ProgramOfCommand(const std::string& command) {
    const std::size_t start = command.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    if (command[start] == '"') {
        const std::size_t end = command.find('"', start + 1);
        return command.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    const std::size_t end = command.find_first_of(" \t", start);
    return command.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

std::wstring LxuRegistryUser::GetLanguage() {
    std::string value;
    if (ReadLibraryValue(eLqRegCurrentUser, "Language", value) ||
        ReadLibraryValue(eLqRegLocalMachine, "Language", value))
        return PCharToWstring(value);
    return L"English";
}

bool LxuRegistryUser::GetDLLPath(const std::wstring& extension, std::wstring& path) {
    path.clear();
    std::wstring ext = extension;
    if (ext.empty()) return false;
    if (ext.front() != L'.') ext.insert(ext.begin(), L'.');
    LxuRegistery key;
    std::string programId, command;
    if (!key.OpenKey(ext, L"hkey_classes_root") || !key.QueryValue(nullptr, programId) || programId.empty())
        return false;
    if (!key.OpenKey(PCharToWstring(programId) + L"\\shell\\open\\command", L"hkey_classes_root") ||
        !key.QueryValue(nullptr, command))
        return false;
    const std::string program = ProgramOfCommand(command);
    if (program.empty()) return false;
    path = PCharToWstring(program);
    return true;
}

bool LxuRegistryUser::IsMSWebAuthoringToolInstalled() {
    std::string program;
    return ReadLibraryValue(eLqRegLocalMachine, "WebAuthoringTool", program) &&
           FileExists(PCharToWstring(program), true);
}

bool LxuRegistryUser::IsCdlessMode() {
    std::string value;
    return ReadLibraryValue(eLqRegCurrentUser, "CdlessMode", value) && Number(value) != 0;
}

WORD LxuRegistryUser::GetNumberOfDownloadableBooksToInstall() {
    std::string value;
    if (!ReadLibraryValue(eLqRegLocalMachine, "DownloadableBooks", value)) return 0;
    const unsigned long number = Number(value);
    return number > 0xFFFF ? 0xFFFF : static_cast<WORD>(number);
}
