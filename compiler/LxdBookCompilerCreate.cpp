// The first stages of a compilation: the library and book the later stages work in, and the
// book's library entry.
#include "LxdBookCompiler.h"

#include <filesystem>
#include <memory>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdLayoutConstants.h"
#include "LxdLibEntryTable.h"
#include "LxdLibrary.h"
#include "LxdMetaData.h"
#include "LxdQryControl.h"
#include "lxu/exception.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

constexpr eLQMessage kMsgCreateBook{11};
constexpr eLQMessage kMsgLibEntryStart{12};
constexpr eLQMessage kMsgNotFilled{30};
constexpr eLQMessage kMsgNotCreated{31};
constexpr eLQMessage kMsgLibEntryEnd{145};
constexpr unsigned long kNoBookId = 0xFFFFFFFFul;
constexpr eQueryEngineType kFullTextEngine = static_cast<eQueryEngineType>(1);
constexpr eBookType kNativeBook = static_cast<eBookType>(1);

// The book's folder as its record keeps it: a full path without a closing separator, the form
// in which the library names the book's files.
std::wstring FullPath(const std::wstring& folder) {
    std::error_code error;
    std::wstring full = std::filesystem::absolute(folder, error).wstring();
    if (error) full = folder;
    const std::wstring& separator = GetDirSeparator();
    while (full.size() > separator.size() && full.ends_with(separator)) full.resize(full.size() - separator.size());
    return full;
}

} // namespace

/*
 * A library the compiler makes is its own and dies with it (with the work folder "<out>/Temp");
 * a given one only lends its user folder and search control. Either way the control reports
 * indexing progress to this compiler, which the destructor undoes.
 */
bool LxdBookCompiler::CreateBook(std::wstring& dataRoot, LxdLibrary* library, unsigned long bookId,
                                 bool templateFromTable, bool copyTemplate) {
    SendDBGMsg(kMsgCreateBook, nullptr, nullptr, nullptr);
    if (library) {
        if (m_library != library) {
            m_book.reset(); // it refers to the library it was made in
            if (!m_libraryGiven) delete m_library;
        }
        m_library = library;
        m_libraryGiven = true;
        m_workDir.clear();
        library->GetPath(m_workDir, LXD_FT_USER_DIR, LXD_DRIVE_HARD_DISK_OR_DVD, true);
        if (LxdQryControl* control = library->GetQryControl()) control->SetCompiler(this);
    } else if (!m_library) {
        m_libraryGiven = false;
        m_library = new LxdLibrary();
        m_workDir = m_outputDir;
        AddDirSeparator(m_workDir);
        m_workDir += L"Temp";
        CreateDir(m_workDir);
        try {
            m_library->Init(dataRoot, m_workDir, LXD_INIT_PREFERENCES, nullptr, nullptr);
        } catch (const LxuException&) {
        }
        std::unique_ptr<LxdQryControl> control(LxdFactory().CreateQryControl(kFullTextEngine));
        std::wstring qryConfig;
        m_library->GetPath(qryConfig, LXD_FT_QUERY_CONFIG, LXD_DRIVE_HARD_DISK_OR_DVD, true);
        if (!control || !control->Init(qryConfig, m_workDir, this)) return false;
        m_library->SetQryControl(control.release());
    }

    LxdBookDO record;
    record.SetLibrary(m_library);
    record.SetDirName(FullPath(m_updateMode ? m_updateBookDir : m_outputDir));
    record.SetBookType(kNativeBook);
    // The book's tables are the compiler's kind, which whoever works on the book next makes.
    record.SetDBType(m_dbType);
    LxdBookID id(static_cast<DWORD>(bookId));
    record.SetID(&id);

    if (m_templateName.empty()) {
        if (templateFromTable)
            SetTemplateFromTable(&record);
        else
            SetTemplateFromMetaData();
    }
    if (copyTemplate) m_library->CopyTemplateLocal(m_templateName, m_templateDir);
    record.SetTemplateName(m_templateName);
    if (m_isbn.empty()) GetIsbnFromMetaData(m_isbn);
    record.SetISBN(m_isbn);

    m_book.reset();
    m_book = std::make_unique<LxdLQBook>();
    m_book->Init(&record, m_library);

    LxdBookDO* own = m_book->GetBookDO();
    if (own && bookId != kNoBookId) {
        if (LxdBook* known = m_library->GetBook(&id)) own->SetName(known->GetBookName());
    }
    if (own && m_updateMode) own->SetDirName(FullPath(m_outputDir));
    return true;
}

bool LxdBookCompiler::CreateStageTable(LxdLQTable& table, std::wstring& path) {
    bool created = false;
    try {
        created = table.CreateTable();
    } catch (const LxuException&) {
    }
    if (!created) SendMsg(kMsgNotCreated, &path, nullptr, nullptr);
    return created;
}

bool LxdBookCompiler::CreateLibraryEntry() {
    SendMsg(kMsgLibEntryStart, nullptr, nullptr, nullptr);
    std::wstring path = BookItemPath(GetConstStrLibEntryFileName());
    if (FileExists(path, false) || TableExists(path, false)) {
        CleanOutOldQueryTables(m_book ? m_book->GetBookDO() : nullptr);
        ::DeleteTable(path, m_outputDir);
    }
    LxdMetaData* meta = MetaDataOfInput();
    LxdLibEntryTable table;
    table.Init(path, m_dbType, this);
    table.SetMetaData(meta);
    if (!CreateStageTable(table, path)) return true;
    if (!table.FillTable()) SendMsg(kMsgNotFilled, &path, nullptr, nullptr);
    SendMsg(kMsgLibEntryEnd, nullptr, nullptr, nullptr);
    return true;
}
