#pragma once
// The table over our xBase engine (FoxPro .dbf/.fpt/.cdx files), with the process-wide objects
// that all its objects share: the engine settings (one engine context), the registry of open
// tables that keeps files open after their object is done with them, and the table layer's
// compressor.
#include "LxdExport.h"
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LxdTable.h"
#include "lxu/process.h"
#include "xbase/engine.h"

class LxdCompress;

// Base of the process-wide engine settings object.
class LXD_API LxdSettings {
public:
    virtual ~LxdSettings() = default;
};

// The one engine context of the process with the options the system runs the engine with
// (shared opens, code page 1252 mark, errors only as codes, 33-byte memo blocks, create replaces).
class LXD_API LxdSettingsCodeBase : public LxdSettings {
public:
    LxdSettingsCodeBase();
    // Ends the context, closing every file still open in it.
    ~LxdSettingsCodeBase() override;
    LxdSettingsCodeBase(const LxdSettingsCodeBase&) = delete;
    LxdSettingsCodeBase& operator=(const LxdSettingsCodeBase&) = delete;

    CODE4* GetCodeBase() { return &m_codeBase; }
    // False when the context could not be set up (no table can work on it).
    bool IsReady() const { return m_ready; }

    // A hold on the published settings object; when none is published (or one of another
    // class), makes one and publishes it. The object lives while anyone holds it.
    static std::shared_ptr<LxdSettingsCodeBase> Acquire();
    // Withdraws the published settings object (publishes none): the next Acquire makes a new
    // one, and the old context ends when its last holder lets go.
    static void Withdraw();

private:
    CODE4 m_codeBase;
    bool m_ready = false;
};

// Identity (device and inode) of a table's data, memo and index files, 0 for a missing one:
// a parked handle whose files were replaced or deleted since it was opened is not served again.
struct LXD_API LxdTableFiles {
    std::uint64_t ids[6] = {};
    static LxdTableFiles Of(const std::wstring& tablePath);
    bool operator==(const LxdTableFiles&) const = default;
};

// What a parked data file carries besides its handle.
struct LXD_API LxdParkInfo {
    bool readOnly = false;                       // it was opened read-only
    std::shared_ptr<LxdSettingsCodeBase> owner;  // keeps the handle's engine context alive
    LxdTableFiles files;                         // its files when it was opened
    bool checkFiles = false;                     // compare `files` when it is taken
};

// The registry of open tables: data files parked under their lower-case path until an open of
// the same path takes them, or they are closed by path prefix or all at once. Slots are reused;
// closing empties a slot and the count never shrinks. At most GetLimit() files stay parked: the
// oldest is closed to make room, so that many tables cannot use up the file descriptors.
class LXD_API LxdTableManager : public LxuTableManager {
public:
    LxdTableManager();
    // Closes every parked table.
    ~LxdTableManager() override;
    LxdTableManager(const LxdTableManager&) = delete;
    LxdTableManager& operator=(const LxdTableManager&) = delete;

    // Closes every parked table whose lower-case path begins with the lower-case prefix (a plain
    // text prefix: a sibling folder with the same leading characters matches too).
    void CloseTablesFromPath(const std::wstring& prefix) override;
    // The same for a narrow prefix; nothing for null.
    void CloseTablesFromPath(const char* prefix) override;
    // Closes every parked table, from the last slot to the first.
    void CloseAllTables() override;

    // Keeps an open data file under the lower-case path (first empty slot, else a new one).
    void ParkTable(const std::wstring& path, DATA4* data);
    void ParkTable(const std::wstring& path, DATA4* data, LxdParkInfo info);
    // Hands out and forgets the file parked under exactly the lower-case path; null when none.
    // A file whose files changed on disk since it was opened, or that belongs to another engine
    // context than the published one, is closed instead.
    DATA4* TakeTable(const std::wstring& path);
    // The same for the engine context `context`; `readOnly` (when given) receives the file's
    // read-only state, and `files` (when given) the files' identity found while checking them
    // (left alone when they were not checked).
    DATA4* TakeTable(const std::wstring& path, const CODE4* context, bool* readOnly, LxdTableFiles* files = nullptr,
                     bool* filesFound = nullptr);
    // Closes the slot's file and empties the slot.
    void CloseSlot(short index);

    // Slots, empty ones included, and the path of one (null for an empty slot).
    short GetCount() const;
    const std::wstring* GetSlotPath(short index) const;
    // The most files kept parked (at least 1).
    void SetLimit(short limit);
    short GetLimit() const { return m_limit; }

private:
    struct Slot {
        std::unique_ptr<std::wstring> path; // null for an empty slot
        DATA4* data = nullptr;
        LxdParkInfo info;
        std::uint64_t parked = 0; // order of parking, to find the oldest
    };
    short Occupied() const;
    void CloseOldest();

    std::vector<Slot> m_slots;
    std::uint64_t m_sequence = 0;
    short m_limit;
};

// Outcome of taking a table object's lock.
enum eLockResult : std::int32_t {
    LOCK_TAKEN = 0,        // taken now; released when the operation ends
    LOCK_REFUSED = 1,      // could not be taken
    LOCK_ALREADY_HELD = 2  // held by an outer operation of this object on this thread
};

// Field declarations handed to the engine on create; always followed by one zeroed entry.
class LXD_API LxdFieldInfoArray {
public:
    explicit LxdFieldInfoArray(CODE4* codeBase);
    // Adds the first `count` entries of `fields`.
    LxdFieldInfoArray(CODE4* codeBase, const FIELD4INFO* fields, short count);
    ~LxdFieldInfoArray();
    LxdFieldInfoArray(const LxdFieldInfoArray&) = delete;
    LxdFieldInfoArray& operator=(const LxdFieldInfoArray&) = delete;

    // Declares a field; a name longer than 10 characters is cut. 0, or -1 (null name, no memory).
    short Add(const char* name, char type, unsigned short length, unsigned short decimals);
    // New layouts of the first / next entry (caller deletes); null when there is none.
    LxdFieldLayout* GetFirst();
    LxdFieldLayout* GetNext();
    // Forgets every entry.
    void Clear();

    const FIELD4INFO* GetEntries() const { return m_entries.data(); }
    short GetCount() const { return m_count; }

private:
    CODE4* m_codeBase;
    std::vector<FIELD4INFO> m_entries; // m_count entries and a zeroed one
    std::vector<std::unique_ptr<char[]>> m_names;
    short m_count = 0;
    short m_cursor = -1;
};

// Index-tag declarations handed to the engine on create and index creation; always followed by
// one zeroed entry.
class LXD_API LxdTagInfoArray {
public:
    explicit LxdTagInfoArray(CODE4* codeBase);
    ~LxdTagInfoArray();
    LxdTagInfoArray(const LxdTagInfoArray&) = delete;
    LxdTagInfoArray& operator=(const LxdTagInfoArray&) = delete;

    // Declares a tag (name cut to 10 characters; filter may be null). 0, or -1 for a null name
    // or expression or when memory runs out.
    short Add(const char* name, const char* expression, const char* filter, unsigned short unique,
              unsigned short descending);
    // Marks the declared tag `name` as one of binary keys (compared byte by byte whatever the
    // table's collation). 0, or -1 when no such tag is declared.
    short MarkBinary(const char* name);
    void Clear();

    // The declarations, or null when there are none.
    const TAG4INFO* GetEntries() const { return m_count ? m_entries.data() : nullptr; }
    short GetCount() const { return m_count; }

private:
    struct Texts {
        std::unique_ptr<char[]> name, expression, filter;
    };
    CODE4* m_codeBase;
    std::vector<TAG4INFO> m_entries; // m_count entries and a zeroed one
    std::vector<Texts> m_texts;
    short m_count = 0;
};

// The table over our xBase engine. One object stands for one table file at a time; its
// operations are serialised by a lock that an operation of the same object on the same thread
// takes again without waiting. Storage rules: numbers are big-endian bytes in character fields
// (fitted to the field's width), text is narrow and blank-padded (read back without trailing
// blanks), memo contents are memo values (4-byte big-endian length, then the data, compressed
// when the length is above 0), and records marked deleted are passed over until a pack.
class LXD_API LxdTableCodebase : public LxdTable {
public:
    // Takes (or makes) the process-wide settings, the registry (outside the book compiler) and
    // the table layer's compressor.
    LxdTableCodebase();
    // Packs when records were deleted, then parks the file (opened shared, registry present) or
    // closes it. Never throws.
    ~LxdTableCodebase() override;
    LxdTableCodebase(const LxdTableCodebase&) = delete;
    LxdTableCodebase& operator=(const LxdTableCodebase&) = delete;

    // Ends the published settings object (withdrawn; table objects keep theirs until they end).
    void DestroyDatabaseObject() override;
    // Closes every parked table, deletes the published registry and withdraws it.
    void DestroyTableManager() override;
    bool IsTableOpen() override;

    short AddField(LxdFieldLayout* layout) override;
    short AddField(const char* name, char type, std::uint32_t length, unsigned short decimals) override;
    short AddIndex(LxdIndexLayout* layout) override;
    short AddIndex(const char* name, const char* expression, const char* filter, bool unique, bool descending,
                   bool caseInsensitive) override;
    // Rebuilds the field declarations from the open file and gives the first.
    LxdFieldLayout* GetFirstField() override;
    LxdFieldLayout* GetNextField() override;
    LxdIndexLayout* GetFirstIndex() override;
    LxdIndexLayout* GetNextIndex() override;

    // Creates an index file (empty name: the production index) with the declared tags.
    short CreateIndex(const std::wstring& indexName) override;
    // Whether opening a data file also opens its production index (process-wide).
    bool AutoOpenProductionIndex(bool open) override;
    // Creates (replacing) or opens the table at `path` (without extension). An open takes a
    // parked shared handle, falls back to read-only, and raises LxuException type 9 with the
    // path when the file cannot be opened at all. A file held before is parked or closed first.
    short InitFile(const std::wstring& path, bool create, bool unused, bool generalCollation, bool shared) override;
    // Parks the file (opened shared, registry present) or closes it.
    short CloseFile() override;
    short LockRecord() override;
    short UnlockRecord() override;

    short StartAppend() override;
    short Blank() override;
    short Append() override;

    std::uint32_t GetFieldLength(const char* field) override;
    short GetFieldToFile(const char* field, const std::wstring& path) override;
    short GetFieldToFile(const char* field, std::ofstream& out) override;
    short GetField(const char* field, unsigned char& value) override;
    short GetField(const char* field, std::int32_t& value) override;
    short GetField(const char* field, unsigned short& value) override;
    short GetField(const char* field, std::uint32_t& value) override;
    short GetField(const char* field, std::wstring& value) override;
    std::uint32_t GetField(const char* field, char* buffer, std::uint32_t size) override;

    short SetFieldFromFile(const char* field, const std::wstring& path) override;
    short SetFieldFromFile(const char* field, std::ifstream& in) override;
    short SetField(const char* field, const char* date, const char* picture) override;
    short SetField(const char* field, unsigned char value) override;
    short SetField(const char* field, std::uint32_t value) override;
    short SetField(const char* field, unsigned short value) override;
    short SetField(const char* field, std::int32_t value) override;
    short SetField(const char* field, const std::wstring& value) override;
    short SetField(const char* field, const char* data, std::uint32_t length) override;

    short GotoRec(std::int32_t recordNumber) override;
    short GotoFirstRec(const char* tag) override;
    short GotoLastRec(const char* tag) override;
    short SkipRecs(const char* tag, std::int32_t count) override;
    bool IsBeginningOfFile() override;
    bool IsEndOfFile() override;
    double GetPosition(const char* tag) override;
    short SetPosition(double position, const char* tag) override;
    // Entries in the order of the tag (record order for null or an unknown tag): fewer than
    // NumRecs for a filtered or unique tag. -1 without a file or when the lock is refused.
    std::int32_t TagEntryCount(const char* tag);
    // Declares that the tag `name`, declared before, holds binary keys (ids stored as raw bytes):
    // it is created with the machine collation even in a table of the general collation, so that
    // no two numbers share a key. 0, or -1 when no such tag is declared or the lock is refused.
    short MarkIndexBinary(const char* name);

    short Find(const std::wstring& first, const std::wstring& second, const char* tag, bool fromStart) override;
    short Find(std::uint32_t number, const std::wstring& text, const char* tag, bool fromStart) override;
    short Find(unsigned char byte, const std::wstring& text, const char* tag, bool fromStart) override;
    short Find(const std::wstring& text, unsigned char byte, const char* tag, bool fromStart) override;
    short Find(std::uint32_t first, std::uint32_t second, const char* tag, bool fromStart) override;
    short Find(std::int32_t value, const char* tag, bool fromStart) override;
    short Find(unsigned short value, const char* tag, bool fromStart) override;
    short Find(unsigned char value, const char* tag, bool fromStart) override;
    short Find(std::uint32_t value, const char* tag, bool fromStart) override;
    short Find(const char* key, std::uint32_t length, const char* tag, bool fromStart) override;
    short Find(const std::wstring& key, const char* tag, bool fromStart) override;

    short DeleteRec(std::int32_t recordNumber) override;
    std::int32_t NumRecs() override;
    std::int32_t CurrentRecNum() override;
    short WriteRec() override;
    short FlushFile() override;
    // Removes the records marked deleted and reopens the file; -1 when the pack or the reopen fails.
    short PackFile(bool unused) override;
    // The file's name without folder and extension, lower case; empty without a file.
    void GetFileName(std::wstring& name) override;
    bool IsFieldInTable(const char* field) override;
    // Pads `value` with blanks to the field's length; false when it is longer.
    bool PadField(const char* field, std::wstring& value) override;

    // While the current record is marked deleted, seeks the next record with the key; 0 on an
    // unmarked one, else -1.
    short FindNextUndeleted(const char* key);
    // The path given to the last InitFile, exactly as given.
    std::wstring GetFullPathNameA() const;

    // Transactions of the engine context; need no open file. 0 or -1.
    short StartTransaction();
    short CommitTransaction();
    short CancelTransaction();

    // The table layer's compressor: installs `compressor`, or a new one when null (the one
    // installed before is not deleted).
    static void CreateCompressor(LxdCompress* compressor);
    // Leaves no compressor installed, deleting the installed one when `deleteIt`.
    static void DestroyCompressor(bool deleteIt);
    static LxdCompress* GetCompressor();

private:
    class ObjectLock;
    friend class ObjectLock;

    eLockResult SetLock();
    void DoUnlock(eLockResult result);

    void SelectTag(const char* tag) const;
    // Remembers the collation of the open file's production index (for a later rebuild).
    void NoteIndexCollation();
    short CreateFileA(const char* path);
    // Gives up the held data file: parks it (shared, registry present) or closes it. 0, or -1
    // when the close failed.
    short ReleaseFile();
    // The published registry, or null (inside the book compiler, or none of this class).
    LxdTableManager* Registry() const;

    FIELD4* Field(const char* name) const;
    bool IsMemoType(const FIELD4* field) const;
    // The expanded content of a memo field; false when the value cannot be read.
    bool ReadMemo(FIELD4* field, std::string& content) const;
    // Stores `length` bytes as the memo value of the field.
    short WriteMemo(FIELD4* field, const char* data, std::uint32_t length);
    short SetNumber(const char* field, std::uint32_t value, unsigned width);
    short GetNumber(const char* field, unsigned width, std::uint32_t& value);
    short Seek(const std::string& key, bool zeroTerminated, const char* tag, bool fromStart);

    // A compressor made and installed for this object / ended at this object's end.
    static LxdCompress* MakeOwnCompressor();
    static void EndOwnCompressor(LxdCompress* made);

    // The table layer's compressor; memo values are coded without it (stateless), so a table
    // never calls a compressor that another object has deleted.
    static inline LxdCompress* m_pCompressor = nullptr;

    std::shared_ptr<LxdSettingsCodeBase> m_settings;
    bool m_flushAppends = true;
    CODE4* m_pCodeBase = nullptr;
    DATA4* m_pData = nullptr;
    std::unique_ptr<LxdFieldInfoArray> m_pFields;
    std::unique_ptr<LxdTagInfoArray> m_pTags;
    bool m_recordsDeleted = false;
    bool m_useRegistry = false;
    TAG4* m_pTagCursor = nullptr;
    bool m_readOnly = false;
    std::wstring m_path;
    bool m_generalCollation = false;
    bool m_shared = false;
    LxdCompress* m_pMadeCompressor = nullptr; // the compressor this object made, if any
    int m_indexCollation = -1;                // collation of the production index when opened
    LxdTableFiles m_files;                    // the files when opened, for parking
    std::recursive_mutex m_lock;
    std::atomic<std::thread::id> m_lockOwner{};
};

// Installs the library's own compressor for the table layer for the object's life; the
// library keeps and later deletes the compressor itself. Setups nest: when one ends, the
// compressor of the newest setup still alive is installed again.
class LXD_API LxdTableSetup {
public:
    explicit LxdTableSetup(LxdCompress* compressor);
    // Installs the newest remaining setup's compressor, or none; the given one is not deleted.
    ~LxdTableSetup();
    LxdTableSetup(const LxdTableSetup&) = delete;
    LxdTableSetup& operator=(const LxdTableSetup&) = delete;
};
