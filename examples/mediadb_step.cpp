// Filling the sample library's media database the way a publisher does it, from a media folder
// for one book and from the publisher's database for a second. The publisher folder of
// examples/data/mediadb/ (the media database folder with its PHOTO and SOUND files and its list
// "mediadb.txt", the default files, the book's outline as a text list, and the second book
// "coast-path" with its outline, its media files and its list of links) is copied into the work
// folder, and a 1.5-second tone, large enough to go to a data folder, is written beside the first
// book's sounds. The books' outline tables are written from the lists through the table layer,
// the compiler INI names the media and default folders, and the media-database compiler fills
// the library's media table from the folder, printing every message. For the second book the
// host makes "links.sqlite" with the book's links through ODBC, registers the SQLite ODBC driver
// in the work folder's odbcinst.ini, writes the connection section with the password in its
// protected form and adds the book's items to the media table from the database. The library is
// then started, every record of its media table is listed with the file it holds, and, after an
// article naming an item the folder never had is added to the first outline, the check road's
// report is printed.
#include "host_commands.h"
#include "mediadb_links.h"
#include "sample_book.h"

#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "LxdMediaDB.h"
#include "LxdMediaDBCompiler.h"
#include "LxdMediaDBTable.h"
#include "LxdTable.h"
#include "LxdTextFiles.h"
#include "lxu/numbers.h"
#include "lxu/ini.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "lxu/product.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace host {
namespace {

const fs::path kPublisher = "mediadb";
const fs::path kDefaults = "defaults";
const fs::path kTone = "SOUND/wav/tone.wav";
// The second book, whose items come from the publisher's database.
const fs::path kSecondBook = "coast-path";
const fs::path kSecondMedia = "media files";
const fs::path kLinksDatabase = "links.sqlite";
constexpr const char* kSecondDatabase = "Coast";
constexpr DWORD kPriority = 1;
constexpr int kNotInTable = 156;
constexpr BYTE kInMediaDB = 1, kInTable = 3, kHtml = 8;

// One line of the outline list: "id|parent|name|media type|item|format[|second item|format]";
// item 0 is an article whose text is in the table.
// The media table's vocabularies of format, type and location words.
class MediaWords : public LxdMediaDBTable {
public:
    using LxdLQTable::LocationToString;
    using LxdLQTable::MediaFormatToString;
    using LxdLQTable::TranslateMediaFormat;
    using LxdLQTable::TranslateMediaType;
};

struct OutlineLine {
    DWORD id = 0, parent = 0, item = 0, secondItem = 0;
    std::wstring name, type, format, secondFormat;
};

bool ReadOutline(const fs::path& list, std::vector<OutlineLine>& lines) {
    LxdInputFile in;
    if (!in.Open(lxu::FromOsPath(list))) return false;
    while (in.NextLine()) {
        OutlineLine line;
        std::wstring id, parent, item, second;
        if (!in.GetField(id) || !in.GetField(parent) || !in.GetField(line.name) || !in.GetField(line.type) ||
            !in.GetField(item) || !in.GetField(line.format))
            return false;
        if (in.GetField(second)) in.GetField(line.secondFormat);
        line.id = WstrToDWORD(id), line.parent = WstrToDWORD(parent), line.item = WstrToDWORD(item);
        line.secondItem = second.empty() ? 0 : WstrToDWORD(second);
        lines.push_back(line);
    }
    return !lines.empty();
}

std::string BigEndian(DWORD value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The book's tree and viewdata below `book` from the outline: a slot naming an item points into
// the media database (the first by MEDIADBID, the second by VIEWDATA2).
bool WriteOutline(const fs::path& book, const std::vector<OutlineLine>& lines) {
    const fs::path folder = lxu::ToOsPath(lxu::FromOsPath(book) + GetConstStrOutlinePath() + GetConstStrYourBookDir());
    std::error_code ec;
    fs::create_directories(folder, ec);
    CloseAllTablesFromPath(lxu::FromOsPath(folder));
    MediaWords words;
    std::vector<sample::TreeRecord> tree;
    std::vector<sample::ViewRecord> views;
    for (const OutlineLine& line : lines) {
        sample::TreeRecord record{line.id, line.parent, line.name, words.TranslateMediaType(line.type)};
        record.mediaDB = line.item;
        tree.push_back(record);
        sample::ViewRecord view{line.id, "", words.TranslateMediaFormat(line.format), kInMediaDB};
        if (!line.item) view.viewdata = "<P>" + Narrow(line.name) + "</P>", view.format = kHtml, view.location = kInTable;
        if (line.secondItem) {
            view.viewdata2 = BigEndian(line.secondItem);
            view.format2 = words.TranslateMediaFormat(line.secondFormat);
            view.location2 = kInMediaDB;
        }
        views.push_back(view);
    }
    return !ec && sample::WriteTree(lxu::FromOsPath(folder / "tree"), tree) &&
           sample::WriteViewdata(lxu::FromOsPath(folder / "viewdata"), views);
}

// A tone of `seconds` as a WAV file: 44.1 kHz, 16-bit stereo, a fifth apart on the two sides.
bool WriteTone(const fs::path& path, double seconds) {
    constexpr DWORD kRate = 44100;
    constexpr WORD kChannels = 2, kBits = 16;
    const auto frames = static_cast<DWORD>(seconds * kRate);
    const DWORD data = frames * kChannels * (kBits / 8);
    std::string wav;
    const auto put = [&wav](DWORD value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    wav += "RIFF", put(36 + data, 4), wav += "WAVEfmt ", put(16, 4), put(1, 2), put(kChannels, 2), put(kRate, 4);
    put(kRate * kChannels * (kBits / 8), 4), put(kChannels * (kBits / 8), 2), put(kBits, 2);
    wav += "data", put(data, 4);
    for (DWORD n = 0; n < frames; ++n) {
        const double fade = 1.0 - static_cast<double>(n) / frames, t = static_cast<double>(n) / kRate;
        for (const double pitch : {440.0, 660.0})
            put(static_cast<WORD>(static_cast<std::int16_t>(9000 * fade * std::sin(2 * std::numbers::pi * pitch * t))), 2);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << wav;
    return static_cast<bool>(out);
}

// The compiler INI: the default files and the media files of the database "Main", chosen.
bool WriteCompilerIni(const fs::path& ini, const fs::path& media, const fs::path& defaults) {
    std::ofstream out(ini, std::ios::binary | std::ios::trunc);
    out << "[Directories]\r\nDefaultMedia=" << defaults.string() << "\r\nMain MediaFiles=" << media.string()
        << "\r\n[Choose Media Database]\r\nDatabase=Main\r\n";
    return static_cast<bool>(out);
}

// The compiler INI of the second book: the database "Coast" chosen, its media files, and its
// connection section reading the table form of the SQLite file through the driver registered as
// "SQLite3"; the password only in its protected form.
bool WriteDatabaseIni(const fs::path& ini, const fs::path& media, const fs::path& secondMedia,
                      const fs::path& defaults, const fs::path& database, const std::string& storedPassword) {
    std::ofstream out(ini, std::ios::binary | std::ios::trunc);
    out << "[Directories]\r\nDefaultMedia=" << defaults.string() << "\r\nMain MediaFiles=" << media.string()
        << "\r\n" << kSecondDatabase << " MediaFiles=" << secondMedia.string()
        << "\r\n[Choose Media Database]\r\nDatabase=" << kSecondDatabase << "\r\n[" << kSecondDatabase
        << " Media DB Connection]\r\nDriver=" << kSqliteDriverName << "\r\nServer=local\r\nDatabase="
        << database.string() << "\r\nUserId=publisher\r\nPassword=" << storedPassword << "\r\nSource=table\r\n";
    return static_cast<bool>(out);
}

// The compiler's messages printed with the work folder's path cut from their strings, and
// remembered as the code with its first string (numbers come with a leading blank; it is cut).
struct MessageLog {
    std::wstring work;
    std::vector<std::pair<int, std::wstring>> sent;
};

void LogMessage(void* context, eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third,
                bool debug) {
    auto& log = *static_cast<MessageLog*>(context);
    std::wstring texts[3];
    std::wstring* shown[3] = {};
    std::wstring* given[3] = {first, second, third};
    for (int n = 0; n < 3; ++n) {
        if (!given[n]) continue;
        texts[n] = *given[n];
        for (std::size_t at = texts[n].find(log.work); !log.work.empty() && at != std::wstring::npos;
             at = texts[n].find(log.work, at))
            texts[n].replace(at, log.work.size(), L"<work>/");
        shown[n] = &texts[n];
    }
    PrintCompilerMessage(nullptr, code, shown[0], shown[1], shown[2], debug);
    const std::wstring head = first ? *first : L"";
    log.sent.emplace_back(static_cast<int>(code), head.substr(std::min(head.find_first_not_of(L' '), head.size())));
}

// The media table of the sample library, as the library names it on its hard disk.
std::optional<std::wstring> MediaTablePath(const HostContext& ctx) {
    auto library = StartSampleLibrary(ctx, LXD_INIT_PREFERENCES);
    if (!library) return std::nullopt;
    std::wstring path;
    library->GetPath(path, LXD_FT_MEDIA, LXD_DRIVE_HARD_DISK, true);
    if (path.empty()) return std::nullopt;
    return path;
}

// The files below each folder by their bytes, each named from its folder's own name.
std::map<std::string, std::string> FilesByBytes(const std::vector<fs::path>& folders) {
    std::map<std::string, std::string> files;
    for (const fs::path& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[ReadFile(entry.path())] = fs::relative(entry.path(), folder.parent_path()).generic_string();
    return files;
}

std::string FieldBytes(LxdTable& table, const char* field) {
    std::string bytes(table.GetFieldLength(field), '\0');
    if (!bytes.empty()) bytes.resize(table.GetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

// Lists every record of the library's media table with where its data are and which of the
// publisher's files they are; true when there are `items` records, each holding one of them,
// and the tone's record names its copy in data0001.
bool ListMediaTable(LxdLibrary& library, const fs::path& tableFolder, const std::map<std::string, std::string>& sources,
                    std::size_t items) {
    LxdMediaDB* mediaDB = library.GetMediaDB();
    LxdTable* table = mediaDB ? mediaDB->GetMediaDBTable() : nullptr;
    if (!table) {
        std::cout << "  the library has no open media table\n";
        return false;
    }
    MediaWords words;
    std::size_t records = 0, matched = 0;
    bool toneInData = false;
    std::cout << "  media table (id, format, location, data):\n";
    for (short at = table->GotoFirstRec("ID"); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs("ID", 1)) {
        DWORD id = 0;
        BYTE format = 0, location = 0;
        table->GetField("ID", id), table->GetField("FORMAT", format), table->GetField("LOCATION", location);
        std::wstring formatText, locationText, place;
        words.MediaFormatToString(formatText, format);
        words.LocationToString(locationText, static_cast<eLocation>(location));
        std::string bytes, where;
        if (location == kInTable) {
            bytes = FieldBytes(*table, "VIEWDATA");
            where = "in table, " + std::to_string(bytes.size()) + " bytes";
        } else {
            table->GetField("VIEWDATA", place);
            bytes = ReadFile(tableFolder / lxu::ToOsPath(place));
            where = Narrow(place) + ", " + std::to_string(bytes.size()) + " bytes";
        }
        const auto source = sources.find(bytes);
        if (source != sources.end() && fs::path(source->second).filename() == kTone.filename())
            toneInData = Narrow(place).rfind("data0001/", 0) == 0;
        std::cout << "    " << id << "  " << Narrow(formatText) << "  " << Narrow(locationText) << "  " << where
                  << "  " << (source == sources.end() ? "(matches no file of the publisher)" : "= " + source->second)
                  << "\n";
        ++records;
        if (source != sources.end() && !bytes.empty()) ++matched;
    }
    std::cout << "  " << records << " records for the " << items << " items of the outlines\n";
    return records == items && matched == records && toneInData;
}

// The distinct items the outlines' slots name.
std::size_t CountItems(std::initializer_list<const std::vector<OutlineLine>*> outlines) {
    std::set<DWORD> items;
    for (const std::vector<OutlineLine>* lines : outlines)
        for (const OutlineLine& line : *lines)
            for (const DWORD item : {line.item, line.secondItem})
                if (item) items.insert(item);
    return items.size();
}

// Sets a variable for the life of the object and gives it its former value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The second book's items added to the media table in `tableFolder` from the publisher's
// database: "links.sqlite" made with the book's links through ODBC, the SQLite ODBC driver
// registered in the work folder's odbcinst.ini, the connection section written with the password
// protected, and the compiler's add run over the book's outline. True when the database is made
// and the INI still holds the password protected after the run; the run's messages go to `log`.
bool AddSecondBook(const HostContext& ctx, const fs::path& book, const fs::path& ini, const fs::path& tableFolder,
                   MessageLog& log) {
    const fs::path second = book / kSecondBook;
    std::vector<MediaLink> links;
    if (!ReadMediaLinks(second / "links.txt", links)) {
        std::cerr << "cannot read the links of " << second << "\n";
        return false;
    }
    // The driver manager reads the drivers from the work folder's odbcinst.ini, and no user's data
    // sources.
    ScopedVariable systemIni("ODBCSYSINI", ctx.work.string());
    ScopedVariable userIni("ODBCINI", (ctx.work / "odbc.ini").string());
    if (!RegisterSqliteDriver(ctx.work)) {
        std::cerr << "cannot write the ODBC driver registration into " << ctx.work << "\n";
        return false;
    }
    const fs::path database = ctx.work / kLinksDatabase;
    if (!MakeLinksDatabase(database, kSqliteDriverName, links)) return false;
    std::cout << "  " << kLinksDatabase.string() << ": " << links.size() << " links in MediaLinks, driver "
              << kSqliteDriverName << " registered in <work>/odbcinst.ini\n";

    // Stored secrets are protected with the user's key; the sample keeps one in its work folder.
    if (!std::getenv("LXD_SECRET_KEY")) setenv("LXD_SECRET_KEY", (ctx.work / "secret.key").c_str(), 1);
    std::string storedPassword;
    if (!lxu::ProtectSecret(L"coast-path-sample", storedPassword) ||
        !WriteDatabaseIni(ini, lxu::ToOsPath(lxu::FromOsPath(book) + GetConstStrMediaDbSrcDir()),
                          second / kSecondMedia, book / kDefaults, database, storedPassword)) {
        std::cerr << "cannot protect the password or write " << ini << "\n";
        return false;
    }
    const std::string section = std::string(kSecondDatabase) + " Media DB Connection";
    std::cout << "  [" << section << "] Password=" << storedPassword << "\n";

    LxdMediaDBCompiler compiler;
    compiler.Init(lxu::FromOsPath(second), lxu::FromOsPath(tableFolder), LXD_DB_CODEBASE);
    compiler.SetBookDir(lxu::FromOsPath(second));
    compiler.SetPriorityId(kPriority);
    compiler.SetMsgCallback(LogMessage, &log);
    std::cout << "  adding the second book's items from the database:\n";
    compiler.AddToExistingDB();
    CloseAllTablesFromPath(lxu::FromOsPath(tableFolder));

    std::string kept;
    GetIniValue(lxu::FromOsPath(ini), section.c_str(), "Password", kept);
    const bool protectedStill = kept == storedPassword;
    if (!protectedStill) std::cout << "  the INI no longer holds the password as it was stored\n";
    return protectedStill;
}

} // namespace

bool FillMediaDatabase(const HostContext& ctx) {
    const fs::path book = ctx.work / kPublisher;
    const fs::path second = book / kSecondBook;
    const fs::path media = lxu::ToOsPath(lxu::FromOsPath(book) + GetConstStrMediaDbSrcDir());
    std::error_code ec;
    fs::remove_all(book, ec);
    fs::copy(ctx.data / kPublisher, book, fs::copy_options::recursive, ec);
    std::vector<OutlineLine> outline, added, secondOutline;
    if (ec || !WriteTone(media / kTone, 1.5) || !ReadOutline(book / "outline.txt", outline) ||
        !ReadOutline(book / "outline-added.txt", added) || !WriteOutline(book, outline) ||
        !ReadOutline(second / "outline.txt", secondOutline) || !WriteOutline(second, secondOutline)) {
        std::cerr << "cannot lay out the publisher folder in " << book << "\n";
        return false;
    }
    const fs::path ini = ctx.work / "mediadb-compiler.ini";
    ScopedVariable compilerIni("LXD_COMPILER_INI", ini.string());
    const std::optional<std::wstring> tablePath = MediaTablePath(ctx);
    if (!WriteCompilerIni(ini, media, book / kDefaults) || !tablePath) {
        std::cerr << "cannot write " << ini << " or find the library's media table\n";
        return false;
    }
    const fs::path tableFolder = lxu::ToOsPath(*tablePath).parent_path();
    fs::create_directories(tableFolder, ec);
    CloseAllTablesFromPath(lxu::FromOsPath(tableFolder));
    std::cout << "  tone " << kTone.generic_string() << ": " << fs::file_size(media / kTone, ec) << " bytes\n";

    MessageLog log{lxu::FromOsPath(ctx.work) + L"/", {}};
    LxdMediaDBCompiler compiler;
    compiler.Init(lxu::FromOsPath(book), lxu::FromOsPath(tableFolder), LXD_DB_CODEBASE);
    compiler.SetBookDir(lxu::FromOsPath(book));
    compiler.SetMsgCallback(LogMessage, &log);
    std::cout << "  filling the media table from the folder:\n";
    const bool built = compiler.Build(LXD_FT_MEDIA, true, false, false, false, false);
    std::cout << "  Build: " << (built ? "true" : "false") << "\n";
    const bool tempGone = !fs::exists(media / "TempDB");
    if (!tempGone) std::cout << "  the list's temporary table is still there\n";
    CloseAllTablesFromPath(lxu::FromOsPath(tableFolder));

    log.sent.clear();
    const bool addedSecond = AddSecondBook(ctx, book, ini, tableFolder, log);
    const bool addedQuietly = log.sent.empty();

    bool listed = false;
    {
        auto library = StartSampleLibrary(ctx, LXD_INIT_CASES);
        if (!library) return false;
        listed = ListMediaTable(*library, tableFolder, FilesByBytes({media, second / kSecondMedia, book / kDefaults}),
                                CountItems({&outline, &secondOutline}));
    }
    CloseAllTablesFromPath(lxu::FromOsPath(tableFolder));

    // The publisher adds an article after the fill; the check road finds its item missing.
    outline.insert(outline.end(), added.begin(), added.end());
    if (!WriteOutline(book, outline)) return false;
    log.sent.clear();
    std::cout << "  checking the media table against the outline with \"" << Narrow(added.front().name) << "\":\n";
    const bool checked = compiler.CheckMediaFilesForBook();
    std::cout << "  CheckMediaFilesForBook: " << (checked ? "true" : "false") << ", " << log.sent.size()
              << (log.sent.size() == 1 ? " finding\n" : " findings\n");
    const bool found = log.sent.size() == 1 && log.sent.front().first == kNotInTable &&
                       log.sent.front().second == std::to_wstring(added.front().item);
    CloseAllTablesFromPath(lxu::FromOsPath(tableFolder));
    return built && tempGone && addedSecond && addedQuietly && listed && checked && found;
}

} // namespace host
