// The web-site compiler's run: the working copy of the book's attributes with the site's values
// merged in, the temporary library holding the book, the book set up for the site, and the
// clean-up of what the run made.
#include "LxdOnlineBookCompiler.h"

#include <filesystem>
#include <system_error>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdLibrary.h"
#include "LxdMediaDB.h"
#include "LxdPreferences.h"
#include "LxdTextFiles.h"
#include "lxu/codepage.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgNameMissing{29};
constexpr eLQMessage kMsgValueMissing{45};
constexpr eLQMessage kMsgFileMissing{142};
constexpr eLQMessage kMsgAttributesStart{143};
constexpr eLQMessage kMsgAttributesEnd{144};
constexpr eLQMessage kMsgNoMediaTable{168};
constexpr eLQMessage kMsgNotCopied{169};

// Names the table both in the input folder and in the temporary folder.
const wchar_t* const kAttributes = L"attributes";
// As a line's second field, this makes the third field the name of a file whose text becomes the
// value.
const wchar_t* const kFileKind = L"File";

// True when `name`, joined to `folder`, names something inside that folder with every link
// followed: the site's settings come with the site and must not reach files elsewhere.
bool LiesInside(const std::wstring& folder, const std::wstring& name) {
    namespace fs = std::filesystem;
    // Tested before the join below, where an absolute name would replace the folder instead of
    // extending it.
    if (!lxu::IsSafeRelativeName(name)) return false;
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist, so a missing file is left for
    // the caller to detect.
    const fs::path base = fs::weakly_canonical(lxu::ToOsPath(folder), error);
    if (error) return false;
    const fs::path target = fs::weakly_canonical(lxu::ToOsPath(folder) / lxu::ToOsPath(name), error);
    if (error) return false;
    auto t = target.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++t) {
        if (b->empty()) continue;
        if (t == target.end() || *t != *b) return false;
    }
    // Something must remain after the folder's own parts: with /site as base, /site/a.txt passes
    // and /site itself does not.
    return t != target.end();
}

} // namespace

LxdOnlineBookCompiler::LxdOnlineBookCompiler() = default;

// The order matters: the data folder's path is asked for while the library still lives, and the
// library is destroyed before the temporary directory it was given as its user folder is deleted.
LxdOnlineBookCompiler::~LxdOnlineBookCompiler() {
    if (!m_library) return;
    std::wstring dataFolder;
    m_library->GetPath(dataFolder, LXD_FT_DATA_DIR, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    if (!dataFolder.empty()) DeleteTable(L"library", dataFolder);
    m_book = nullptr;
    m_library.reset();
    if (!m_tempDir.empty()) DeleteDirectory(m_tempDir);
}

// The compiler keeps ownership. The pointer is null until CreateBook has made the library, and it
// dies with the compiler.
LxdDSFactory* LxdOnlineBookCompiler::GetLibrary() const { return m_library.get(); }

void LxdOnlineBookCompiler::GetMediaPagesDir() {
    m_mediaPagesDir = WstrToLower(PCharToWstring(ReadOption(GetConstStrMediaPagesDir())));
    // A folder that does not lie inside the site puts the media beside the pages instead.
    if (!m_mediaPagesDir.empty() && !lxu::IsSafeRelativeName(m_mediaPagesDir)) m_mediaPagesDir.clear();
}

// The merged attributes are written to the temporary folder first, because the last step loads the
// book's attributes from there. Once the library exists, a false return leaves it in place for the
// destructor to take down.
bool LxdOnlineBookCompiler::CreateBook(std::wstring& dataRoot) {
    // Without an output folder the temporary folder, which goes with the compiler, would be a
    // folder of the file system's root.
    if (m_outputDir.empty()) return false;
    m_tempDir = m_outputDir + L"/Temp";
    CreateDir(m_tempDir);
    if (!CreateOnlineAttributes()) return false;

    // Cleared before the assignment below destroys any earlier library, so no pointer to a book of
    // that library is kept.
    m_book = nullptr;
    m_library = std::make_unique<LxdLibrary>();
    std::wstring userFolder = m_tempDir;
    std::wstring mediaRoot = m_outputDir;
    try {
        if (!m_library->Init(dataRoot, userFolder, LXD_INIT_NEW_LIBRARY_SEARCH, &mediaRoot, nullptr)) return false;
    } catch (const LxuException&) {
        return false;
    }
    LxdMediaDB* media = m_library->GetMediaDB();
    // A missing media table is only reported; the run goes on without it.
    if (!media || !media->GetMediaDBTable()) SendMsg(kMsgNoMediaTable, nullptr, nullptr, nullptr);

    m_book = m_library->BuildBookFromDir(m_inputDir, 1, nullptr);
    if (!m_book) return false;
    m_book->SetISBN(L"");
    m_book->SetDirName(m_inputDir);

    // Fills m_onlineTemplate from the settings file, so it must come before the template is
    // copied, named and asked for its preferences. GetMergeLevel and GetMediaPagesDir likewise go
    // ahead of the setters that use their results.
    GetOnlineTemplateName();
    m_library->CopyTemplateLocal(m_onlineTemplate, m_templateDir);
    m_book->SetTemplateName(m_onlineTemplate);
    GetMergeLevel();
    m_book->SetMergingLevel(m_mergeLevel);
    LxdBook* book = m_book->GetBook();
    if (!book) return false;
    GetMediaPagesDir();
    book->SetMediaFilesDir(m_mediaPagesDir);
    book->SetTemplatePrefs(m_library->GetTemplatePrefs(m_onlineTemplate));
    // Reads the working copy with the site's values merged in, not the table in the input folder.
    book->LoadAttributesFromDir(m_tempDir);
    return true;
}

bool LxdOnlineBookCompiler::CreateOnlineAttributes() {
    SendMsg(kMsgAttributesStart, nullptr, nullptr, nullptr);
    std::wstring table = kAttributes;
    // The merge below writes to this copy, so the input folder's own table keeps its values.
    if (!CopyTable(table, m_inputDir, m_tempDir)) {
        SendMsg(kMsgNotCopied, &table, nullptr, nullptr);
        return false;
    }
    std::wstring path = m_outputDir + L"/OnlineAttributes.txt";
    if (!FileExists(path)) {
        SendMsg(kMsgFileMissing, &path, nullptr, nullptr);
        return false;
    }
    LxdPreferences attributes;
    // Stays false when Init throws, so an exception and a plain refusal end in the same message.
    bool opened = false;
    try {
        opened = attributes.Init(m_tempDir + L"/" + kAttributes);
    } catch (const LxuException&) {
    }
    if (!opened) {
        SendMsg(kMsgNotCopied, &table, nullptr, nullptr);
        return false;
    }
    LxdInputFile input;
    if (!input.Open(path)) return true;
    while (input.NextLine()) {
        // Declared inside the loop so that each line starts with empty fields and nothing carries
        // over from the line before.
        std::wstring name, kind, value;
        input.GetField(name);
        input.GetField(kind);
        input.GetField(value);
        if (kind == kFileKind) {
            std::wstring text;
            // The result is not tested: when the file is refused or missing, the message has been
            // sent, text is still empty, and the name is stored with an empty value. With fields
            // "Intro", "File", "intro.htm", the contents of intro.htm are stored under "Intro".
            ReadNamedFile(value, text);
            attributes.SetString(name, text);
            continue;
        }
        attributes.SetString(name, value);
        // These messages are notices only; the pair has already been stored above.
        if (name.empty()) SendMsg(kMsgNameMissing, &name, &value, nullptr);
        if (value.empty()) SendMsg(kMsgValueMissing, &name, nullptr, nullptr);
    }
    input.Close();
    SendMsg(kMsgAttributesEnd, nullptr, nullptr, nullptr);
    return true;
}

// A name that leads out of the output folder and a file that does not exist give the same message,
// and both leave text untouched.
bool LxdOnlineBookCompiler::ReadNamedFile(const std::wstring& name, std::wstring& text) {
    std::wstring file = m_outputDir + L"/" + name;
    if (!LiesInside(m_outputDir, name) || !FileExists(file)) {
        SendMsg(kMsgFileMissing, &file, nullptr, nullptr);
        return false;
    }
    ReadFileIntoString(file, text);
    return true;
}
