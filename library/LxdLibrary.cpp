// The library's start-up, shut-down and accessors.
#include "LxdLibrary.h"

#include "LibraryOpen.h"
#include "LxdBookCase.h"
#include "LxdBriefCase.h"
#include "LxdBooksVector.h"
#include "LxdFactory.h"
#include "LxdFileCounter.h"
#include "LxdLayoutConstants.h"
#include "LxdLibraryTable.h"
#include "LxdMediaDB.h"
#include "LxdPublisherPreferences.h"
#include "LxdQryControl.h"
#include "LxdTableCodebase.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "lxu/disk.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/registry.h"

namespace {

constexpr eQueryEngineType kFullTextEngine = static_cast<eQueryEngineType>(1);

// Modes that start without the product DVD (the drive root stands in); the others need it.
bool RunsWithoutDVD(eInitType type) {
    switch (type) {
    case LXD_INIT_COMPLETE:
    case LXD_INIT_PREFERENCES:
    case LXD_INIT_CASES:
    case LXD_INIT_FOLDERS:
    case LXD_INIT_NEW_LIBRARY:
    case LXD_INIT_NEW_LIBRARY_SEARCH:
    case LXD_INIT_NO_WORK_FOLDERS:
    case LXD_INIT_FOLDERS_NO_DVD:
        return true;
    default:
        return false;
    }
}

// Modes whose start-up ends after the folders (and the empty "library" table).
bool EndsAfterFolders(eInitType type) {
    // LXD_INIT_FOLDERS_NEED_DVD is listed here but not in RunsWithoutDVD: it ends just as early,
    // yet throws in Init when it is given no DVD folder and finds none.
    return type == LXD_INIT_FOLDERS || type == LXD_INIT_NEW_LIBRARY || type == LXD_INIT_FOLDERS_NO_DVD ||
           type == LXD_INIT_FOLDERS_NEED_DVD;
}

// A folder that already exists counts as success, so a repeated start-up passes here.
bool MakeFolder(const std::wstring& folder) {
    return DirectoryExists(folder) || CreateDir(folder);
}

} // namespace

LxdLibrary::LxdLibrary() {
    m_dbType = LXD_DB_CODEBASE;
}

// Shut-down order: what refers to other owned objects goes before them; the table setup goes
// last so that tables closed on the way still find the library's compressor.
LxdLibrary::~LxdLibrary() {
    delete m_books;
    m_books = nullptr;
    for (LxdDS** supplier : {&m_libraryBooksDS, &m_networkUsersDS, &m_bookRightsDS})
        if (*supplier) ReleaseDS(*supplier);
    delete m_bookCase;
    m_bookCase = nullptr;
    delete m_briefCase;
    m_briefCase = nullptr;
    delete m_qryControl;
    m_qryControl = nullptr;
    delete m_mediaDB;
    m_mediaDB = nullptr;
    m_userPrefs.reset();
    m_publisherPrefs.reset();
    FlushTemplatePrefs();
    FlushLocationArray();
    m_fileCounter.reset();
    m_linkCounter.reset();
    m_tableSetup.reset();
}

// Keeps only the root of the data folder, for example "/" for "/srv/lib/Data", so m_dataFolder
// must be set before the call.
void LxdLibrary::UseDriveRootAsDVD() {
    m_dvdDataFolder = lxu::FromOsPath(lxu::ToOsPath(m_dataFolder).root_path());
}

bool LxdLibrary::Init(std::wstring& dataRoot, std::wstring& userFolder, eInitType type,
                      std::wstring* mediaRoot, std::wstring* dvdDataFolder) {
    m_dataRoot = dataRoot;
    AddDirSeparator(m_dataRoot);
    m_dataFolder = m_dataRoot + GetConstStrDataDir();
    m_mediaRoot = mediaRoot ? *mediaRoot : m_dataFolder;
    // A folder given by the caller is taken as it is: no drive is searched, and the check for
    // modes that need the DVD does not apply.
    if (dvdDataFolder) {
        m_dvdDataFolder = *dvdDataFolder;
    } else if (!LocateDVDPath(m_dvdDataFolder)) {
        if (!RunsWithoutDVD(type)) throw LxuException(LXU_EXCEPTION_DVD_MISSING, nullptr);
        UseDriveRootAsDVD();
    }
    m_userFolder = userFolder;
    // Read here as well, so that the template paths of the folder-only modes use it too.
    m_language = LxuRegistryUser().GetLanguage();
    if (type != LXD_INIT_NO_WORK_FOLDERS) {
        m_userQueryFolder = m_userFolder;
        AddDirSeparator(m_userQueryFolder);
        m_userQueryFolder += GetConstStrQryTmpDir();
        if (!MakeFolder(m_userQueryFolder)) return false;
        std::wstring backgrounds;
        GetPath(backgrounds, LXD_FT_BACKGROUNDS, LXD_DRIVE_HARD_DISK, true);
        if (!MakeFolder(backgrounds)) return false;
    }
    // Must stand before CreateLibraryFile, the first step here that makes a table. A setup left
    // from an earlier call is kept.
    if (!m_tableSetup) m_tableSetup = std::make_unique<LxdTableSetup>(&m_compressor);
    if (type == LXD_INIT_NEW_LIBRARY || type == LXD_INIT_NEW_LIBRARY_SEARCH) {
        if (!CreateLibraryFile()) return false;
    }
    // LXD_INIT_NEW_LIBRARY ends here with its empty table, while LXD_INIT_NEW_LIBRARY_SEARCH goes
    // on until the search control is ready.
    if (EndsAfterFolders(type)) return true;
    return CompleteInstall(type);
}

// Builds the library in stages, and a mode returns as soon as it has what it needs: the
// preferences, then the bookcase and briefcase, then the book list, then the search control.
// Members of stages not reached are not created, so code that runs in the shorter modes has to
// check the accessors for null.
bool LxdLibrary::CompleteInstall(eInitType type) {
    m_userPrefs = std::make_unique<LxdUserPreferences>();
    if (!lxd::OpenOrFail([&] { return m_userPrefs->Init(this, type); })) return false;
    m_language = LxuRegistryUser().GetLanguage();
    if (type == LXD_INIT_PREFERENCES) return true;

    m_mediaDB = new LxdMediaDB;
    if (!m_mediaDB->Init(this)) return false;
    if (!CreateBookCaseAndBriefCase()) return false;
    if (type == LXD_INIT_CASES) return true;

    CreateBookList();
    if (type == LXD_INIT_NO_WORK_FOLDERS) return true;

    // The search configuration of the hard disk, else the DVD's (also when it is on neither).
    std::wstring qryConfig;
    if (!GetPath(qryConfig, LXD_FT_QUERY_CONFIG, LXD_DRIVE_HARD_DISK_OR_DVD, false))
        GetPath(qryConfig, LXD_FT_QUERY_CONFIG, LXD_DRIVE_DVD, true);
    m_qryControl = LxdFactory().CreateQryControl(kFullTextEngine);
    // The query folder is set only in the part of Init that LXD_INIT_NO_WORK_FOLDERS skips, which
    // is why that mode has to leave before this point.
    if (!m_qryControl || !m_qryControl->Init(qryConfig, m_userQueryFolder, nullptr)) return false;
    if (type == LXD_INIT_NEW_LIBRARY_SEARCH) return true;

    // Both counters work in the user folder. The prefix keeps their names apart: number 5 gives
    // "_5_" for files and "_L5_" for links, so deleting old files by the first pattern does not
    // hit the second.
    std::wstring noPrefix, linkPrefix = L"L";
    m_fileCounter = std::make_unique<LxdFileCounter>(m_userFolder, noPrefix);
    m_linkCounter = std::make_unique<LxdFileCounter>(m_userFolder, linkPrefix);
    SynchronizeDataWithEngine(); // a book left unprepared does not stop the start-up
    return true;
}

// The data folder has to exist before the table file can be created in it. The table object is
// local, so it lasts only for this call.
bool LxdLibrary::CreateLibraryFile() {
    if (!DirectoryExists(m_dataFolder) && !CreateFullDir(m_dataFolder)) return false;
    std::wstring path;
    if (!GetPath(path, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK, true)) return false;
    LxdLibraryTable table;
    table.Init(path, m_dbType, nullptr);
    return lxd::OpenOrFail([&] { return table.CreateTable(); });
}

// On success the result is the data folder on the DVD, not the drive itself.
bool LxdLibrary::LocateDVDPath(std::wstring& folder) {
    if (!LocateDVD_Drive(folder, true)) return false;
    AddDirSeparator(folder);
    folder += GetConstStrDataDir();
    return true;
}

// Made on the first request and then kept, even when its Init fails: later calls return the same
// object without trying Init again.
LxdPublisherPreferences* LxdLibrary::GetPublisherPrefs() {
    if (!m_publisherPrefs) {
        m_publisherPrefs = std::make_unique<LxdPublisherPreferences>();
        lxd::OpenOrFail([&] { return m_publisherPrefs->Init(this); });
    }
    return m_publisherPrefs.get();
}

// Empty until CompleteInstall has run to its last stage. The number moves on only in deletion
// mode; outside it, repeated calls return the same name.
std::wstring LxdLibrary::GetFileCount() {
    return m_fileCounter ? m_fileCounter->GetNextName() : std::wstring();
}

std::wstring LxdLibrary::GetLinkCount() {
    return m_linkCounter ? m_linkCounter->GetNextName() : std::wstring();
}

// Affects the file counter only, not the link counter. A call made before the counters exist is
// not remembered.
void LxdLibrary::SetTempFilesDeletionMode(bool on) {
    if (m_fileCounter) m_fileCounter->SetDeletionMode(on);
}

std::wstring& LxdLibrary::GetLanguage() {
    return m_language;
}

void LxdLibrary::SetLanguage(std::wstring& language) {
    m_language = language;
}

// Replaces the data folder alone; the data root, media root and DVD folder that Init derived stay
// as they are.
void LxdLibrary::SetLibraryPath(std::wstring& dataFolder) {
    m_dataFolder = dataFolder;
}

// The compressor is a member of the library, so the pointer must not be deleted or used after the
// library is gone.
LxdCompress* LxdLibrary::GetCompressor() {
    return &m_compressor;
}

LxdUserPreferences* LxdLibrary::GetUserPrefs() {
    return m_userPrefs.get();
}

LxdMediaDB* LxdLibrary::GetMediaDB() {
    return m_mediaDB;
}

LxdBriefCase* LxdLibrary::GetBriefCase() {
    return m_briefCase;
}

LxdQryControl* LxdLibrary::GetQryControl() {
    return m_qryControl;
}

// The destructor deletes whatever is stored here, so the library owns the control from this call
// on.
void LxdLibrary::SetQryControl(LxdQryControl* control) {
    m_qryControl = control;
}

std::wstring LxdLibrary::GetNetworkUserName() {
    return m_networkUserName;
}

void LxdLibrary::SetNetworkUserName(const std::wstring& name) {
    m_networkUserName = name;
}

std::wstring LxdLibrary::GetNetworkPassword() {
    return m_networkPassword;
}

void LxdLibrary::SetNetworkPassword(const std::wstring& password) {
    m_networkPassword = password;
}

std::wstring LxdLibrary::GetBackgroudsDirName() {
    return GetFileName(LXD_FT_BACKGROUNDS);
}

// After a start without the DVD this is the root of the data folder's drive, as set by
// UseDriveRootAsDVD.
std::wstring LxdLibrary::GetDVDPath() {
    return m_dvdDataFolder;
}

eDBType LxdLibrary::GetDBType() const {
    return m_dbType;
}
