#include "inifile.h"

#include "filechangelock.h"
#include "initext.h"
#include "rawfile.h"

namespace lxu::detail {
namespace {

void Prepare(IniFile& ini) {
    ini.Reset();
    ini.SetSpaces(false); // "key=value", as the original platform writes
}

// Reads the file's bytes; a missing file reads as empty.
bool ReadIniBytes(const std::filesystem::path& file, std::string& bytes) {
    return ReadRegularFile(file, bytes) != ReadResult::Failed;
}

std::string WithCrLf(const std::string& text) {
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            crlf += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            crlf += "\r\n";
        } else {
            crlf += c;
        }
    }
    return crlf;
}

// An INI file loaded to be changed and written back. The parser reads only what it understands,
// and a rewrite from it would silently drop the rest; so a file is loaded for a change only when
// the parser keeps all of it: every line of the body is one it reads (SplitWholeIniText), every
// comment of the body finds its place in the parser's output, and the comment lines after the
// last entry, which the parser always leaves out, are carried as they are and written after it.
class IniChange {
public:
    bool Load(const std::filesystem::path& file);
    IniFile& Values() { return ini_; }
    bool Save(const std::filesystem::path& file) const;

private:
    IniFile ini_;
    std::string tail_; // the comment lines after the last entry, which the parser leaves out
};

bool IniChange::Load(const std::filesystem::path& file) {
    Prepare(ini_);
    tail_.clear();
    std::string bytes;
    IniText text;
    if (!ReadIniBytes(file, bytes) || !SplitWholeIniText(bytes, text)) return false;
    if (ini_.LoadData(text.body) < 0) return false;
    // The parser keeps a comment only where an entry follows that takes it; one before a repeated
    // section, for one, would be lost.
    std::string kept;
    if (ini_.Save(kept, false) < 0 || CountIniComments(kept) != CountIniComments(text.body)) return false;
    tail_ = std::move(text.tail);
    return true;
}

bool IniChange::Save(const std::filesystem::path& file) const {
    std::string text;
    if (ini_.Save(text, false) < 0) return false;
    text += tail_;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return ReplaceFileContents(file, WithCrLf(text), NewFileAccess::OwnerOnly);
}

} // namespace

bool LoadIni(const std::filesystem::path& file, IniFile& ini) {
    Prepare(ini);
    std::string bytes;
    return ReadIniBytes(file, bytes) && ini.LoadData(bytes) >= 0;
}

bool ChangeIniFile(const std::filesystem::path& file, const std::function<bool(IniFile&)>& change) {
    FileChangeLock lock(file);
    IniChange ini;
    // Never replace a file that another writer may be changing, or that could not be read whole.
    return lock.Held() && ini.Load(file) && change(ini.Values()) && ini.Save(file);
}

} // namespace lxu::detail
