#pragma once
// The base of every table class: one engine table with an optional template table and a text
// reader, the frame for declaring, filling, dumping, re-indexing and packing a table, message
// and progress routing to a compiler or to the host's callbacks, and the code <-> word
// vocabularies that table classes read and write.
#include "LxdExport.h"
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LxdCompiler.h"
#include "LxdTypes.h"
#include "lxu/messages.h"
#include "lxu/types.h"

class LxdTable;
class LxdInputFile;

// Media format codes; codes from 24 upward are named by the media-code INI list.
enum eMediaFormat : unsigned char {
    LXD_MF_UNDEF = 0,
    LXD_MF_GIF = 1,
    LXD_MF_JPG = 2,
    LXD_MF_AVI = 3,
    LXD_MF_QUICK = 4,
    LXD_MF_MPG1 = 5,
    LXD_MF_MPG2 = 6,
    LXD_MF_WAV = 7,
    LXD_MF_HTML = 8,
    LXD_MF_NONE = 9,
    LXD_MF_FLASH = 10,
    LXD_MF_SWA = 11,
    LXD_MF_AC3 = 12,
    LXD_MF_MIDI = 13,
    LXD_MF_FPIX = 14,
    LXD_MF_IPIX = 15,
    LXD_MF_FLASF = 16,
    LXD_MF_WAV16 = 17,
    LXD_MF_FLAHL = 18,
    LXD_MF_CHIMEPDB = 19,
    LXD_MF_CHIMEMOL = 20,
    LXD_MF_QUICKVR = 21,
    LXD_MF_REALA = 22,
    LXD_MF_DSHOCK = 23,
};

// How a media object is shown in a book.
enum eMOType : std::int32_t {
    LXD_MO_UNDEF = 0,
    LXD_MO_MC = 1,
    LXD_MO_ME = 2,
    LXD_MO_AMI = 3,
    LXD_MO_EMBEDDED = 4,
    LXD_MO_MB = 5,
    LXD_MO_MG = 6,
};

// Where a medium's data lives.
enum eLocation : std::int32_t {
    LXD_LOC_UNDEF = 0,
    LXD_LOC_MEDIADB = 1,
    LXD_LOC_FILE = 2,
    LXD_LOC_TABLE = 3,
    LXD_LOC_INTERNET = 4,
};

// Language of an article.
enum eLanguage : std::int32_t {
    LXD_LANG_UNDEF = 0,
    LXD_LANG_ENGLISH = 1,
};

// What an update packet does with a record.
enum eUpdateAction : std::int32_t {
    LXD_UPD_NONE = 0,
    LXD_UPD_ADD = 1,
    LXD_UPD_DELETE = 2,
    LXD_UPD_UPDATE = 3,
};

// Table base class. Subclasses declare their fields and tags, read their input lines into
// records and write their dump lines; the virtual operations keep this slot order.
class LXD_API LxdLQTable {
public:
    // No table, no template table, no input file, empty path and folders, kind 0, no receiver
    // and no callbacks.
    LxdLQTable();
    // Deletes the tables (which packs, parks or closes them) and the input file.
    virtual ~LxdLQTable();
    LxdLQTable(const LxdLQTable&) = delete;
    LxdLQTable& operator=(const LxdLQTable&) = delete;

    // Keeps the path and kind, replaces the table object (none for an empty path) and makes
    // `compiler` (may be null, not owned) the message receiver. Opens nothing.
    virtual void Init(std::wstring tablePath, eDBType type, LxdCompiler* compiler);
    // Replaces the text reader by one opened on `path`; false when the file is missing.
    virtual bool SetInputFile(const std::wstring& path);
    // Declares the index tags on the table object; nothing in the base.
    virtual void CreateIndex();
    // Declares the fields and tags and creates the file, which stays open.
    virtual bool CreateTable() = 0;
    // No template table in the base: false.
    virtual bool CreateTemplateTable();
    virtual bool CreateTemplateIndex();
    // Rebuilds the production index (of the template table when `templateTable` and there is
    // one) from freshly declared tags; the old index stays until the new one is complete. Keeps
    // the table open or closed as it was. False when the table cannot be opened writable and
    // exclusively or the index cannot be built.
    virtual bool ReBuildIndexFile(bool templateTable);
    // Writes the titles and one line per record (record order) to the narrow text file `path`;
    // the table is left open. False when the file cannot be created.
    virtual bool DumpTable(std::wstring path, bool templateDump);
    // Appends one record per input line through AddRecord, reporting progress (7 at the start,
    // then each line); false without an input file or open table, or when cancelled (message 155).
    virtual bool FillTable();

protected:
    // Sets the fields of the blank record from the current input line; false in the base.
    virtual bool AddRecord();
    // Dump lines of the subclasses; false in the base.
    virtual bool DumpFieldTitles(std::ofstream& out);
    virtual bool DumpRecord(std::ofstream& out);
    virtual bool DumpTemplateFieldTitles(std::ofstream& out);
    virtual bool DumpTemplateRecord(std::ofstream& out);

public:
    // Keeps the compiler's output and input folders.
    void SetDirs(std::wstring outputFolder, std::wstring inputFolder);
    // Replaces the message receiver (not owned; null for none).
    void SetMsgReceiver(LxdCompiler* receiver);
    // The table's own sinks, used only while no receiver is set.
    void SetMsgCallback(LxdMsgCallback callback, void* context);
    void SetProgressCallback(LxdProgressCallback callback);
    void SetCurrentID(DWORD id);

    // Replaces the table object by a new one of kind 1 and opens the table path (`flag` is the
    // open's third argument); true when open. A file that cannot be opened at all raises
    // LxuException type 9.
    bool OpenTable(bool flag);
    // Closes the table when it is open.
    void CloseTable();

protected:
    // Rebuilds the index and packs, opening the table for the while when closed; false when the
    // open, the rebuild or the pack fails.
    bool OptimizeTable();
    // Packs away the deleted records, opening the table for the while when closed.
    bool PackTable();

    // Messages go to the receiver when set, else to the message callback, else nowhere.
    void SendMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third);
    // (decimal first, decimal second, text)
    void SendMsg(eLQMessage code, DWORD first, DWORD second, std::wstring text);
    // (decimal first, decimal second, null)
    void SendMsg(eLQMessage code, DWORD first, DWORD second);
    // (decimal number, first, second)
    void SendMsg(eLQMessage code, DWORD number, std::wstring first, std::wstring second);
    // (decimal number, text, null)
    void SendMsg(eLQMessage code, DWORD number, std::wstring text);
    // As the first SendMsg, marked as a debug message.
    void SendDBGMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third);
    // The receiver's or the progress callback's answer; true (go on) when neither is set.
    bool Progress(DWORD current, DWORD total, eContextProgressIndicator context);

    // Vocabularies. Words are compared in lower case; unknown words give 0.
    unsigned char TranslateMediaFormat(std::wstring word);
    void MediaFormatToString(std::wstring& text, unsigned char code);
    // The extension (without dot) of a format's files; from the INI for most codes.
    std::wstring GetMediaFormatExtension(unsigned char code);
    unsigned char TranslateMediaType(std::wstring word);
    void MediaTypeToString(std::wstring& text, unsigned char code);
    eMOType TranslateMOType(std::wstring word);
    void MOTypeToString(std::wstring& text, eMOType type);
    void LocationToString(std::wstring& text, eLocation location);
    eLanguage TranslateLanguage(std::wstring word);
    void LanguageToString(std::wstring& text, eLanguage language);
    eUpdateAction TranslateUpdateAction(std::wstring word);
    // The INI lists: code of a (lower-case) name, 0 when none; name of a code, empty when none.
    unsigned char GetMediaFromatID(std::wstring name);
    std::wstring GetMediaFromatTxt(unsigned char code);
    unsigned char GetMediaTypeID(std::wstring name);
    std::wstring GetMediaTypeTxt(unsigned char code);
    // Fill the lists from the INI sections "MediaFormat" (keys from 0) and "MediaType" (from 100).
    bool LoadMediaFormats();
    bool LoadMediaTypes();

private:
    // Reads the keys first, first + 1, ... (at most up to 255) of an INI section into the list,
    // up to the first missing key.
    bool FillVectorFromIniFile(const char* section, std::vector<std::wstring>& list, unsigned char first);

protected:
    void* m_msgContext = nullptr; // handed back to the message callback
    LxdMsgCallback m_msgCallback = nullptr;
    std::unique_ptr<LxdTable> m_pTable;         // the engine table (Init, OpenTable)
    std::unique_ptr<LxdTable> m_pTemplateTable; // made by subclasses with template data
    std::wstring m_tablePath;                   // every open, close and index operation uses it
    eDBType m_dbType{};
    std::wstring m_inputDir;   // the compiler's input folder (SetDirs)
    std::wstring m_outputDir;  // the compiler's output folder (SetDirs)
    DWORD m_recordCounter = 0; // records added by subclasses that fill themselves
    DWORD m_currentID = 0;     // for the subclasses; not read here
    LxdProgressCallback m_progressCallback = nullptr;
    std::vector<std::wstring> m_mediaFormats;   // INI names; entry i names format code i
    std::vector<std::wstring> m_mediaTypes;     // INI names; entry i names type code 100 + i
    std::unique_ptr<LxdInputFile> m_pInputFile; // made by SetInputFile
    LxdCompiler* m_pMsgReceiver = nullptr;      // not owned; when set, takes every report
};
