// The paths of the library's tables, files and folders, built from one table of rules.
#include "LxdLibrary.h"

#include "LxdLayoutConstants.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/product.h"
#include "storage/LxdLayoutInternal.h"

#include <algorithm>

namespace {

using NameFn = const std::wstring (*)();

// Where the unnamed form of a path starts. Root and user paths are answered at once: no check,
// no cache, no DVD.
enum class Anchor : std::uint8_t { kNone, kBase, kMedia, kRoot, kUser };
// Which network folder goes before the item: the user's (only with a user name) or the
// administrator's (whenever the network mode is on).
enum class Net : std::uint8_t { kNo, kUser, kAdmin };
// What the named form puts the name below.
enum class Named : std::uint8_t { kUnnamed, kTemplate, kBook, kBinder };
// How the disk is asked whether the item is there.
enum class Probe : std::uint8_t { kFile, kFolder, kFileOrFolder };

// One type of the layout. The unnamed path is anchor / net / folder / file name (a separator at
// the end when `trailing`); the named path is base / "Template", "Books" or "BinderImports" /
// name / language folder / sub / file (a separator at the end when `trailing`). A type whose
// named kind is kUnnamed is served by the unnamed form for both overloads.
struct PathRule {
    // Matched against the eFileType number. There is no row for 30, so both GetPath overloads give
    // false for it and GetFileName gives an empty string.
    std::int32_t type;
    // It can also be the name of a folder, as for 47, where the last part of the path is
    // "Network".
    NameFn fileName;   // what GetFileName gives; null: none
    Anchor anchor;     // kNone: the unnamed form gives false
    // In the named form this counts for kBinder rows, and there any value but kNo means the user's
    // folder.
    Net net;
    NameFn folder;     // folder between the anchor and the file; null: none
    // Read by the unnamed form alone. Such a path comes back true once it is built, whether or not
    // the item exists.
    bool atOnce;       // answered without a check
    Named named;
    // Where this is set, building the path asks the disk for the language folder, even when the
    // caller passed noCheck.
    bool language;     // the named path has the template's language folder
    // Type 16 uses it to reach the view data file in a book's update folder, where type 15 gives
    // the one directly in the book's folder.
    NameFn sub;        // folder between the name (or language) and the file; null: none
    // Set for types 4 and 5, whose named paths end in the preferences file although GetFileName
    // gives an empty string for them.
    NameFn namedFile;  // the file of the named path when it is not the file name
    bool trailing;     // the path names a folder and ends in a separator
    // Has to fit what the path names: a kFile row pointing at a folder would be reported missing,
    // and for the hard disk that answer would be remembered.
    Probe probe;
};

// These wrappers give the layout names the exact signature of NameFn. The const on the return type
// is part of that signature, so a function without it would not fit the table.
const std::wstring Network() { return lxd::layout::NetworkDirName(); }
const std::wstring BinderImports() { return GetBinderImportDir_constant(); }
const std::wstring ExternalFiles() { return lxd::layout::ExternalFilesDirName(); }
const std::wstring Tools() { return lxd::layout::ToolsDirName(); }
const std::wstring Fonts() { return lxd::layout::FontsDirName(); }

// Short forms that keep each row of the table on one line. Each group has its own scoped enum, so
// a value put in another group's column does not compile.
constexpr Anchor N = Anchor::kNone, B = Anchor::kBase, M = Anchor::kMedia, R = Anchor::kRoot, U = Anchor::kUser;
constexpr Named UN = Named::kUnnamed, TP = Named::kTemplate, BK = Named::kBook, BI = Named::kBinder;
constexpr Probe FI = Probe::kFile, FO = Probe::kFolder, EI = Probe::kFileOrFolder;
constexpr Net NO = Net::kNo, NU = Net::kUser, NA = Net::kAdmin;

// clang-format off
const PathRule kRules[] = {
//   type file name                         anchor net folder                    atOnce named lang  sub                   named file                   trail  probe
    {1,  GetConstStrLibFileName,              B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {2,  GetConstStrBkCaseFileName,           B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {3,  nullptr,                             N, NO, nullptr,                  false, TP, true,  nullptr,              nullptr,                     true,  FO},
    {4,  nullptr,                             N, NO, nullptr,                  false, TP, false, nullptr,              GetConstStrPreferencesFile,  false, FI},
    {5,  nullptr,                             N, NO, nullptr,                  false, TP, true,  nullptr,              GetConstStrPreferencesFile,  false, FI},
    {6,  nullptr,                             N, NO, nullptr,                  false, TP, false, nullptr,              nullptr,                     false, EI},
    {7,  GetConstStrQueryFileName,            N, NO, nullptr,                  false, TP, true,  nullptr,              nullptr,                     false, FI},
    {8,  GetConstStrTreeFileName,             N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FI},
    {9,  GetConstStrViewDataFileName,         N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FI},
    {10, GetConstStrQryConfigDir,             B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, EI},
    {11, GetConstStrQueryFileName,            N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FI},
    {12, GetConstStrMediaFileName,            M, NO, GetConstStrMediaDBDir,    false, UN, false, nullptr,              nullptr,                     false, FI},
    {13, nullptr,                             N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     true,  FO},
    {14, GetConstStrUpdateDir,                N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FO},
    {15, GetConstStrViewDataFileName,         N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FI},
    {16, GetConstStrViewDataFileName,         N, NO, nullptr,                  false, BK, false, GetConstStrUpdateDir, nullptr,                     false, FI},
    {17, GetConstStrLibEntryFileName,         B, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FI},
    {18, GetConstStrBrfCaseFileName,          B, NU, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {19, GetConstStrPreferencesFile,          B, NU, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {20, GetConstStrPublisherPreferencesFile, B, NO, GetConstStrPublisherDir,  false, UN, false, nullptr,              nullptr,                     false, FI},
    {21, nullptr,                             M, NO, GetConstStrMediaDBDir,    false, UN, false, nullptr,              nullptr,                     true,  FO},
    {22, GetConstStrIconsDir,                 B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, EI},
    {23, nullptr,                             R, NO, nullptr,                  true,  UN, false, nullptr,              nullptr,                     false, FO},
    {24, nullptr,                             U, NO, nullptr,                  true,  UN, false, nullptr,              nullptr,                     false, FO},
    {25, GetConstStrBackgroundDir,            U, NO, nullptr,                  true,  UN, false, nullptr,              nullptr,                     false, FO},
    {26, GetConstStrAttribsFileName,          N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FI},
    {27, GetConstStrDefaultBackground,        B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {28, GetConstStrCopyrightFileName,        B, NO, GetConstStrMediaDBDir,    false, UN, false, nullptr,              nullptr,                     false, FI},
    {29, GetConstStrPhotographerFileName,     B, NO, GetConstStrMediaDBDir,    false, UN, false, nullptr,              nullptr,                     false, FI},
    {31, GetConstStrFontsTempDirName,         N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, EI},
    {32, nullptr,                             B, NO, nullptr,                  true,  UN, false, nullptr,              nullptr,                     true,  FO},
    {33, GetConstStrInternetMediaFileName,    B, NO, GetConstStrMediaDBDir,    false, UN, false, nullptr,              nullptr,                     false, FI},
    {34, GetConstStrBookRightsFileName,       B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {35, GetConstStrAnnotations,              N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FI},
    {36, GetConstStrAnnotationPackets,        N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FI},
    {37, GetConstStrAnnotationsOfPacket,      U, NO, GetConstStrExportDirName, true,  UN, false, nullptr,              nullptr,                     false, FI},
    {38, GetConstStrAnnotationPacketInfo,     U, NO, GetConstStrExportDirName, true,  UN, false, nullptr,              nullptr,                     false, FI},
    {39, GetConstStrExportDirName,            U, NO, nullptr,                  true,  UN, false, nullptr,              nullptr,                     false, FO},
    {40, GetConstStrAnnotationPacketsDir,     N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, EI},
    {41, BinderImports,                       N, NU, nullptr,                  false, BI, false, nullptr,              nullptr,                     true,  EI},
    {42, GetConstStrBrfCaseFileNameNew,       B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {43, GetConstStrQueryFileName,            B, NU, BinderImports,            true,  UN, false, nullptr,              nullptr,                     false, FI},
    {44, GetConstStrBookIconFileName,         N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, FI},
    {45, GetConstStrSwapFileName,             B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {46, GetConstStrNetworkUserFileName,      B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {47, Network,                             B, NO, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, EI},
    {48, nullptr,                             N, NO, nullptr,                  false, BI, false, nullptr,              nullptr,                     true,  EI},
    {49, ExternalFiles,                       N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, EI},
    {50, GetConstStrPreferencesFile,          B, NA, nullptr,                  false, UN, false, nullptr,              nullptr,                     false, FI},
    {51, Tools,                               N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, EI},
    {52, Tools,                               R, NO, nullptr,                  true,  UN, false, nullptr,              nullptr,                     false, EI},
    {53, Tools,                               N, NO, nullptr,                  false, BK, false, nullptr,              nullptr,                     false, EI},
    {54, Fonts,                               R, NO, nullptr,                  true,  UN, false, nullptr,              nullptr,                     false, EI},
};
// clang-format on

const PathRule* FindRule(eFileType type) {
    // The first row with the type wins, so a second row for the same number would have no effect.
    // The order of the rows does not matter otherwise. The pointer returned leads into the
    // constant table and stays valid.
    const auto found = std::find_if(std::begin(kRules), std::end(kRules),
                                    [type](const PathRule& rule) { return rule.type == type; });
    return found == std::end(kRules) ? nullptr : found;
}

// Appends a part, with a separator between only when `path` has none at its end; an empty path
// takes the part as it is.
void Append(std::wstring& path, const std::wstring& part) {
    // An empty part still adds the separator: "data/Books" with an empty name becomes
    // "data/Books/". The network part already ends in one, so the item after it gets no second.
    if (!path.empty() && path.back() != GetDirSeparator().back()) path += GetDirSeparator();
    path += part;
}

// An empty path stays empty, since a lone separator would name the root.
void EndInSeparator(std::wstring& path) {
    if (!path.empty()) AddDirSeparator(path);
}

// A full path stays acceptable only while nothing in it climbs out of where it points; the root
// itself is no book's folder.
bool IsSafeFullPath(const std::wstring& name) {
    // The leading separators are cut off because the name check is made for relative names:
    // "/books/a" is judged as "books/a". A name of nothing but separators leaves nothing to judge
    // and is refused.
    const std::size_t start = name.find_first_not_of(GetDirSeparator());
    return start != std::wstring::npos && lxu::IsSafeRelativeName(name.substr(start));
}

const std::wstring& EnglishFolder() {
    static const std::wstring name(L"English");
    return name;
}

} // namespace

// An unknown type and a type without a file name both give an empty string, so the caller cannot
// tell them apart here.
std::wstring LxdLibrary::GetFileName(eFileType type) {
    const PathRule* rule = FindRule(type);
    return rule && rule->fileName ? std::wstring(rule->fileName()) : std::wstring();
}

// True with an empty part means that no network folder is needed, while false means that the user
// name was refused. Callers must give up on false, or the path would silently lead to the shared
// item instead of the user's.
bool LxdLibrary::NetworkPart(std::wstring& part, bool admin) {
    part.clear();
    if (!LxuProduct::GetNetworkEnabled()) return true;
    const std::wstring user = admin ? LxuProduct::GetNetworkAdminUsername() : m_networkUserName;
    if (!admin && user.empty()) return true;
    // The name becomes a folder: it must stay one folder below "Network".
    if (!lxu::IsSafeRelativeName(user) || user.find(GetDirSeparator()) != std::wstring::npos) return false;
    // For a user "user1" this gives "Network/user1/", ready to go between the data folder and the
    // item.
    part = lxd::layout::NetworkDirName() + GetDirSeparator() + user + GetDirSeparator();
    return true;
}

// Gives the library's language when the template has a folder for it, and "English" otherwise.
// With the language "German" and no "German" folder in the template, the path goes on to
// "English", whose own existence is not checked here. The disk is asked directly rather than
// through the remembered locations, so a language folder added later is found at once.
std::wstring LxdLibrary::TemplateLanguage(const std::wstring& templateFolder) {
    const std::wstring& language = lxu::IsSafeRelativeName(m_language) ? m_language : EnglishFolder();
    std::wstring folder = templateFolder;
    Append(folder, language);
    return DirectoryExists(folder) ? language : EnglishFolder();
}

// Builds the path from the rule's unnamed columns and then, unless the rule or the caller waives
// it, checks that the item exists. When a hard disk check fails, the path stays filled in, and
// UpdateLocationsArray relies on this to learn the path of a missing file. The earlier failures
// leave it empty.
bool LxdLibrary::GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck) {
    path.clear();
    const PathRule* rule = FindRule(type);
    if (!rule || rule->anchor == Anchor::kNone) return false;
    switch (rule->anchor) {
    case Anchor::kRoot:
        path = m_dataRoot;
        break;
    case Anchor::kUser:
        path = m_userFolder;
        break;
    case Anchor::kMedia:
        // LXD_DRIVE_HARD_DISK_OR_DVD starts in the hard disk folder here; CheckPath makes the
        // second attempt with the DVD. Root and user paths above are the same for every drive.
        path = drive == LXD_DRIVE_DVD ? m_dvdDataFolder : m_mediaRoot;
        break;
    default:
        path = drive == LXD_DRIVE_DVD ? m_dvdDataFolder : m_dataFolder;
        break;
    }
    // Stopping here keeps the parts below from forming a relative path, which would be looked up
    // in the current directory.
    if (path.empty()) return false; // not started
    if (rule->net != Net::kNo) {
        std::wstring net;
        // Type 19 leads to the current user's preferences and type 50 to the administrator's. With
        // the network mode off, both lead to the same file in the data folder.
        if (!NetworkPart(net, rule->net == Net::kAdmin)) {
            path.clear();
            return false;
        }
        if (!net.empty()) Append(path, net);
    }
    // The order of these steps is the order of the path. For type 43 it gives the data folder, the
    // user's network folder if there is one, "BinderImports" and the query file.
    if (rule->folder) Append(path, rule->folder());
    if (rule->fileName) Append(path, rule->fileName());
    if (rule->trailing) EndInSeparator(path);
    if (rule->atOnce || noCheck) return true;
    return CheckPath(path, type, drive, nullptr);
}

// The name is taken by value, so a caller may pass the same string as path and name: clearing the
// path does not touch the copy. As in the other overload, a failed hard disk check leaves the path
// filled in.
bool LxdLibrary::GetPath(std::wstring& path, eFileType type, std::wstring name, eDriveType drive,
                         bool noCheck) {
    const PathRule* rule = FindRule(type);
    if (!rule || rule->named == Named::kUnnamed) return GetPath(path, type, drive, false);
    path.clear();
    const bool fullPath = IsFullPath(name);
    // An empty name is let through for books and binders, where it stands for the folder that
    // holds them or for a file of the library itself. Names are checked before anything is
    // appended, so a refused name leaves the path empty.
    if (rule->named == Named::kTemplate) {
        // A template name becomes one folder below "Template".
        if (!lxu::IsSafeRelativeName(name)) return false;
    } else if (fullPath ? !IsSafeFullPath(name) : !name.empty() && !lxu::IsSafeRelativeName(name)) {
        return false;
    }
    // A full path stands on its own, so neither the drive nor the data folder has a part in it.
    if (!fullPath) {
        path = drive == LXD_DRIVE_DVD ? m_dvdDataFolder : m_dataFolder;
        if (path.empty()) return false; // not started
    }
    // The named file goes before the file name. An empty result means that the path ends at a
    // folder, and the branches below depend on that.
    const std::wstring file = rule->namedFile ? rule->namedFile() : rule->fileName ? rule->fileName() : L"";
    // For type 41 and the name "Notes" this gives "data/Network/user1/BinderImports/Notes/", and
    // for 48 the same without the network folder. The file name of 41 is not appended, since
    // "BinderImports" is already in the path.
    if (rule->named == Named::kBinder) {
        if (!fullPath) {
            std::wstring net;
            if (rule->net != Net::kNo && !NetworkPart(net, false)) {
                path.clear();
                return false;
            }
            if (!net.empty()) Append(path, net);
            Append(path, BinderImports());
        }
        Append(path, name);
    } else if (name.empty() && rule->named == Named::kBook && !file.empty()) {
        Append(path, file); // a book file without a book: the library's own
    } else {
        // Type 8 with an empty name was answered above with the tree file in the data folder. Type
        // 13 has no file, so with an empty name it comes here and gives the "Books" folder itself.
        if (!fullPath) Append(path, rule->named == Named::kTemplate ? GetConstStrTemplateDirConstStr()
                                                                    : GetConstStrBooksDir());
        Append(path, name);
        // The path must end at the template's own folder at this point, because TemplateLanguage
        // looks for the language folder directly below it.
        if (rule->language) {
            const std::wstring language = TemplateLanguage(path);
            Append(path, language);
        }
        // For type 16 and a book "0123" the path is now "data/Books/0123", and the update folder
        // and the view data file follow.
        if (rule->sub) Append(path, rule->sub());
        if (!file.empty()) Append(path, file);
    }
    if (rule->trailing || (name.empty() && file.empty())) EndInSeparator(path);
    if (noCheck) return true;
    return CheckPath(path, type, drive, &name);
}

// Tries the path as built, and for LXD_DRIVE_HARD_DISK_OR_DVD builds it anew for the DVD, so an
// item on the hard disk hides the same one on the DVD. The name pointer tells which overload built
// the path; null means the unnamed one.
bool LxdLibrary::CheckPath(std::wstring& path, eFileType type, eDriveType drive, const std::wstring* name) {
    if (DoesFileExist(path, type, drive)) return true;
    if (drive != LXD_DRIVE_HARD_DISK_OR_DVD) return false;
    path.clear();
    // The second attempt passes LXD_DRIVE_DVD, so it cannot come back here a third time. A full
    // path is the same in both attempts, but the second asks the disk itself instead of using the
    // remembered answer.
    return name ? GetPath(path, type, *name, LXD_DRIVE_DVD, false) : GetPath(path, type, LXD_DRIVE_DVD, false);
}

// Asks the disk on every call; remembering the answer is left to DoesFileExist. A type without a
// rule is looked for as a file.
bool LxdLibrary::SeekFile(std::wstring& path, eFileType type) {
    const PathRule* rule = FindRule(type);
    const Probe probe = rule ? rule->probe : Probe::kFile;
    // A file lying where the folder should be does not count here, while the kFileOrFolder types
    // accept either.
    if (probe == Probe::kFolder) return DirectoryExists(path, false);
    if (FileExists(path, false)) return true;
    return probe == Probe::kFileOrFolder && DirectoryExists(path, false);
}
