// Dumping tables: any table of a folder as tab-separated text, and a preference table built from
// a text file first.
#include "host_commands.h"

#include "LxdPreferences.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "lxu/exception.h"
#include "lxu/paths.h"
#include "lxu/rcstring.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

namespace host {
namespace {

// Any table, opened as it is: a title line of its field names, then one line of its fields' texts
// per record, separated by tabs (nothing escaped).
class AnyTable : public LxdLQTable {
public:
    bool CreateTable() override { return false; } // only existing tables are dumped

protected:
    bool DumpFieldTitles(std::ofstream& out) override {
        m_fields.clear();
        for (std::unique_ptr<LxdFieldLayout> field(m_pTable->GetFirstField()); field;
             field.reset(m_pTable->GetNextField()))
            m_fields.emplace_back(field->name ? field->name : "");
        for (std::size_t i = 0; i < m_fields.size(); ++i) out << (i ? "\t" : "") << m_fields[i];
        out << "\n";
        return true;
    }
    bool DumpRecord(std::ofstream& out) override {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            std::wstring value;
            m_pTable->GetField(m_fields[i].c_str(), value);
            out << (i ? "\t" : "") << WstringToPChar(value);
        }
        out << "\n";
        return true;
    }

private:
    std::vector<std::string> m_fields;
};

// Prints the table's messages with their texts.
void PrintMessage(void*, eLQMessage code, std::wstring* first, std::wstring*, std::wstring*, bool) {
    std::cout << "  message " << static_cast<int>(code) << ": " << LxuRCString::GetString(code);
    if (first) std::cout << " [" << Narrow(*first) << "]";
    std::cout << "\n";
}

} // namespace

bool DumpFolderTables(const fs::path& folder) {
    bool ok = true;
    std::vector<fs::path> tables;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".dbf") tables.push_back(entry.path());
    if (ec) {
        std::cerr << "cannot list " << folder << "\n";
        return false;
    }
    std::sort(tables.begin(), tables.end());
    for (fs::path table : tables) {
        table.replace_extension();
        fs::path dump = table;
        dump += ".tsv";
        AnyTable reader;
        reader.Init(lxu::FromOsPath(table), LXD_DB_CODEBASE, nullptr);
        try {
            if (!reader.DumpTable(lxu::FromOsPath(dump), false)) {
                std::cerr << "cannot write " << dump << "\n";
                ok = false;
                continue;
            }
        } catch (const LxuException& e) {
            std::cerr << e.what() << "\n";
            ok = false;
            continue;
        }
        std::cout << "  -- " << table.filename().string() << " (" << dump.filename().string() << ")\n";
        std::ifstream in(dump, std::ios::binary);
        for (std::string line; std::getline(in, line);) std::cout << "  " << line << "\n";
    }
    return ok;
}

bool BuildAndDumpPreferences(const HostContext& ctx) {
    const fs::path table = ctx.work / "prefs";
    {
        LxdPreferencesTable builder;
        builder.SetMsgCallback(PrintMessage, nullptr);
        builder.Init(lxu::FromOsPath(table), LXD_DB_CODEBASE, nullptr);
        if (!builder.CreateTable() || !builder.SetInputFile(lxu::FromOsPath(ctx.data / "prefs.txt")) ||
            !builder.FillTable()) {
            std::cerr << "cannot build " << table << " from prefs.txt\n";
            return false;
        }
    }
    return DumpFolderTables(ctx.work);
}

} // namespace host
