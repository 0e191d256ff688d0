// Sample host: drives the library the way a reader or publishing host would, one command after
// another, against the sample data and a work folder of its own.
#include "host_commands.h"
#include "lxu/utf8_text.h"

#include "LxdTextFiles.h"
#include "LxdVersion.h"
#include "lxu/codepage.h"
#include "lxu/paths.h"

#include <cstring>
#include <iostream>
#include <vector>

namespace host {

using Record = std::vector<std::wstring>;

std::string Narrow(const std::wstring& text) { return lxu::WideToUtf8(text); }

namespace {

// Every line of a delimited file, split into its fields.
bool ReadRecords(const fs::path& path, std::vector<Record>& records) {
    LxdInputFile in;
    if (!in.Open(lxu::FromOsPath(path))) return false;
    // Cleared only once the file is open, so a failed open leaves the caller's records as they
    // were.
    records.clear();
    while (in.NextLine()) {
        Record record;
        std::wstring field;
        while (in.GetField(field))
            record.push_back(field);
        records.push_back(record);
    }
    return true;
}

// Takes the records by value, so the caller's stay untouched for the comparison afterwards.
bool WriteRecords(const fs::path& path, std::vector<Record> records) {
    LxdOutputFile out;
    if (!out.Open(lxu::FromOsPath(path))) return false;
    // The flag passed to SetField is true on the last field of a record: three fields give false,
    // false, true. An empty record makes no call and so writes nothing.
    for (Record& record : records)
        for (std::size_t i = 0; i < record.size(); ++i)
            if (!out.SetField(record[i], i + 1 == record.size())) return false;
    return true;
}

} // namespace

bool PrintVersion(const HostContext&) {
    std::cout << "LxdData version " << LxdGetVersion() << "\n";
    return true;
}

// Reads the sample file, writes its fields into the work folder and reads that copy back.
bool DelimitedRoundTrip(const HostContext& ctx) {
    const fs::path source = ctx.data / "sample.txt";
    const fs::path copy = ctx.work / "sample-copy.txt";
    std::vector<Record> records;
    if (!ReadRecords(source, records)) {
        std::cerr << "cannot read " << source << "\n";
        return false;
    }
    for (const Record& record : records) {
        std::cout << " ";
        for (const std::wstring& field : record)
            std::cout << " [" << Narrow(field) << "]";
        std::cout << "\n";
    }
    std::vector<Record> back;
    // The order matters: the copy is written first, and its output object is gone when
    // WriteRecords returns, before the reading starts.
    if (!WriteRecords(copy, records) || !ReadRecords(copy, back)) {
        std::cerr << "cannot write or read " << copy << "\n";
        return false;
    }
    // Equal only if the number of lines, the fields in each line and every text agree.
    const bool match = back == records;
    std::cout << "  " << records.size() << " lines written to " << copy.filename()
              << " and read back: " << (match ? "match" : "MISMATCH") << "\n";
    return match;
}

namespace {

struct HostCommand {
    const char* name;
    bool (*run)(const HostContext&);
};

// Run from top to bottom over one work folder, so the order matters: "search", for one, needs the
// book that "render" produces.
const HostCommand kCommands[] = {
    {"version", PrintVersion},
    {"network user", AddNetworkUser},
    {"delimited-file round trip", DelimitedRoundTrip},
    {"preference table built from text and dumped", BuildAndDumpPreferences},
    {"sample library built", BuildSampleLibrary},
    {"sample library opened", OpenSampleLibrary},
    {"books", ListSampleBooks},
    {"full start-up", FullStartUp},
    {"display modes and links", DisplayModesAndLinks},
    {"render", RenderArticle},
    {"save-web-page", SaveWebPage},
    {"search", SearchBooks},
    {"notes", AddNotes},
    {"highlight", HighlightPassage},
    {"native book", CompileNativeBook},
    {"template", CompileTemplate},
    {"links", CheckSampleLinks},
    {"metadata", PrintNativeMetadata},
    {"OEB package", PrintOebPackage},
    {"compile", CompileAtlas},
    {"recompile-attributes", RecompileAttributes},
    {"check", CheckSampleBook},
    {"OEB web site", BuildOebWebSite},
    {"install", InstallDownloadedBook},
    {"update", UpdateInstalledBook},
    {"media database", FillMediaDatabase},
};

int RunCommands(const HostContext& ctx) {
    // The error code keeps these calls from throwing; its value is not read, since the folder test
    // below decides. Only the work folder is created, the data folder must exist.
    std::error_code ec;
    fs::create_directories(ctx.work, ec);
    if (!fs::is_directory(ctx.data, ec) || !fs::is_directory(ctx.work, ec)) {
        std::cerr << "lxd-sample-host: " << ctx.data << " and " << ctx.work << " must be folders\n";
        return 2;
    }
    int failed = 0;
    // A failed command does not stop the ones after it. One failure or five give the same exit
    // code 1.
    for (const HostCommand& command : kCommands) {
        std::cout << "== " << command.name << "\n";
        if (!command.run(ctx)) {
            std::cout << "FAILED: " << command.name << "\n";
            ++failed;
        }
    }
    std::cout << (failed ? "sample host: some commands failed\n" : "sample host: all commands succeeded\n");
    return failed ? 1 : 0;
}

} // namespace
} // namespace host

// Exit codes are 0 for success, 1 when a command or the dump fails, and 2 for wrong arguments or
// folders that cannot be used.
int main(int argc, char** argv) {
    // Tested first, because three arguments would otherwise pass as a data folder named "--dump"
    // and a work folder.
    if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) return host::DumpFolderTables(argv[2]) ? 0 : 1;
    // The count includes the program name, so 3 means two folders and 4 adds the search text.
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: lxd-sample-host <sample-data-folder> <work-folder> [search text]\n"
                     "       lxd-sample-host --dump <folder>   (every table of the folder as tab-separated text)\n";
        return 2;
    }
    // An empty search text makes SearchBooks fall back to its default query.
    return host::RunCommands(host::HostContext{argv[1], argv[2], argc == 4 ? argv[3] : ""});
}
