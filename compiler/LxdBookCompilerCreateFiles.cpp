// The book-creation stages that copy files into the book folder: the fonts the input names and
// the input's tools and external files folders.
#include "LxdBookCompiler.h"

#include <string>

#include "LxdBook.h"
#include "LxdCompilerIniNames.h"
#include "LxdLibrary.h"
#include "LxdMetaData.h"
#include "LxdTextFiles.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgFontsStart{149};
constexpr eLQMessage kMsgFontNotCopied{158};
constexpr eLQMessage kMsgToolsStart{233};
constexpr eLQMessage kMsgExternalFilesStart{234};

const std::wstring kMacFonts = L"MAC FONTS";

} // namespace

// BookItemPath appends the packet number in update mode, so "Fonts" with packet "7" becomes
// "Fonts7". A folder left by an earlier run is deleted first, so its files do not mix with the new
// ones. On success `folder` ends with a separator, which lets LoadBookFonts append bare file
// names.
bool LxdBookCompiler::CreateFontsDir(std::wstring& folder, std::wstring name) {
    folder = BookItemPath(name);
    if (DirectoryExists(folder, false)) DeleteDirectory(folder);
    // CreateDir may fail because the old folder could not be removed; a folder that exists is
    // still accepted.
    if (!CreateDir(folder) && !DirectoryExists(folder, false)) return false;
    AddDirSeparator(folder);
    return true;
}

// Cuts at the first dot, not the last: "arial.ttf" gives "arial.suit" and "a.b.ttf" gives
// "a.suit". A name without a dot gives just "suit".
std::wstring LxdBookCompiler::PCFontToMacFont(std::wstring& name) {
    const std::size_t dot = name.find(L'.');
    return (dot == std::wstring::npos ? std::wstring() : name.substr(0, dot + 1)) + L"suit";
}

/*
 * Font names come from the input and are joined to two source and two target folders: only one
 * safe file name is copied, so a list line cannot read or write outside those folders.
 */
bool LxdBookCompiler::LoadBookFonts(std::wstring) {
    SendMsg(kMsgFontsStart, nullptr, nullptr, nullptr);
    // Both folders are made before the list is looked for, so a book without fonts.txt still gets
    // fresh, empty ones.
    std::wstring pcFonts, macFonts;
    CreateFontsDir(pcFonts, L"Fonts");
    CreateFontsDir(macFonts, kMacFonts);

    std::string value;
    GetIniValue(GetConstStrDirSection(), GetConstStrFonts(), value, eIniCompiler, eIniCompiler);
    std::wstring source = PCharToWstring(value);
    AddDirSeparator(source);
    std::wstring macSource = source + kMacFonts;
    AddDirSeparator(macSource);

    std::wstring list = m_inputDir;
    AddDirSeparator(list);
    list += L"fonts.txt";
    if (!FileExists(list, false)) return true;
    LxdInputFile input;
    if (!input.Open(list)) return true;
    while (input.NextLine()) {
        std::wstring name;
        input.GetField(name);
        if (!lxu::IsSafeRelativeName(name) || name.find(L'/') != std::wstring::npos) {
            SendMsg(kMsgFontNotCopied, &name, nullptr, nullptr);
            continue;
        }
        // The two copies are independent: a font missing in one form is reported under that form's
        // name, and the other is still tried. Neither failure changes the stage's result.
        if (!CopyOneFile(source + name, pcFonts + name, false)) SendMsg(kMsgFontNotCopied, &name, nullptr, nullptr);
        std::wstring mac = PCFontToMacFont(name);
        if (!CopyOneFile(macSource + mac, macFonts + mac, false)) SendMsg(kMsgFontNotCopied, &mac, nullptr, nullptr);
    }
    return true;
}

// Shared by CopyTools and CopyExternalFiles. Without a book it fails; without a source folder it
// succeeds and leaves the target as it is, since the input need not have one. Otherwise the target
// is replaced, not merged.
bool LxdBookCompiler::CopyInputFolder(eLQMessage start, const std::wstring& source, eFileType targetType) {
    SendMsg(start, nullptr, nullptr, nullptr);
    if (!m_book) return false;
    if (!DirectoryExists(source, false)) return true;
    std::wstring target;
    m_book->GetPath(target, targetType, LXD_DRIVE_HARD_DISK_OR_DVD, true);
    // Must come before the delete below, which needs a real folder name.
    if (target.empty()) return false;
    if (DirectoryExists(target, false)) DeleteDirectory(target);
    if (!CreateDir(target) && !DirectoryExists(target, false)) return false;
    return CopyDirTreeContents(source, target, false, nullptr, 0, nullptr);
}

bool LxdBookCompiler::CopyTools() {
    // Without a book the metadata is not touched; CopyInputFolder then sends the start message and
    // returns false before it looks at the empty source.
    LxdMetaData* meta = m_book ? MetaDataOfInput() : nullptr;
    return CopyInputFolder(kMsgToolsStart, meta ? meta->GetInputToolsDir() : std::wstring(),
                           LXD_FT_BOOK_TOOLS_2);
}

bool LxdBookCompiler::CopyExternalFiles() {
    LxdMetaData* meta = m_book ? MetaDataOfInput() : nullptr;
    return CopyInputFolder(kMsgExternalFilesStart, meta ? meta->GetInputExternalFilesDir() : std::wstring(),
                           LXD_FT_BOOK_EXTERNAL_FILES);
}
