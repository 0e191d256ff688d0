/*
 * Turns a list of changes to an installed book into an update package for the tests.
 * CompileEdition copies the old edition's native input, writes the changes over it and has the
 * compiler build an update edition from the result. BuildPacket then walks that edition's tree,
 * has the delta builder fill a packet folder, and packs the folder into one .lqu file. The two
 * share the compiler and the folder set, so BuildPacket has to follow a successful CompileEdition
 * on the same compiler.
 */
#include "update_editions.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "LxdBook.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdBookDeltaBuilder.h"
#include "LxdDOID.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLibrary.h"
#include "lxu/files.h"
#include "lxu/process.h"

namespace updtest {

namespace {

constexpr unsigned long kNoBook = 0xFFFFFFFFul;

const char* ActionText(Change::Action action) {
    switch (action) {
    case Change::kAdd: return "add";
    case Change::kDelete: return "delete";
    default: return "update";
    }
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Missing parent folders are created first, because an output stream can't create them itself; an
// existing file is replaced whole.
void WriteText(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The native input's attribute lines with `name` set to `value` (replaced or appended).
std::string SetAttribute(const std::string& lines, const std::string& name, const std::string& value) {
    std::istringstream in(lines);
    std::string out, line;
    bool set = false;
    while (std::getline(in, line)) {
        // The input has CRLF line ends and getline strips only the LF, so the CR is dropped here;
        // otherwise the line written back would end in two.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The bar belongs to the match, so that setting "Open" would leave a line starting "Open
        // Level|" alone.
        if (line.rfind(name + "|", 0) == 0) {
            line = name + "|Field|" + value;
            set = true;
        }
        if (!line.empty()) out += line + "\r\n";
    }
    if (!set) out += name + "|Field|" + value + "\r\n";
    return out;
}

// The native update line of a change: action, parent, left brother, then the tree line.
std::string UpdateLine(const Change& c, const std::string& version) {
    const std::string id = std::to_string(c.id);
    const std::string place = std::string(ActionText(c.action)) + "|" + std::to_string(c.parent) + "|" +
                              std::to_string(c.after) + "|";
    // An embedded object has an empty field where an article has 1, and no name after the last
    // bar: object 22 added in version 2 starts "add|0|0||22|embedded|".
    if (c.embedded) return place + "|" + id + "|embedded|photo|book|gif|pic6.gif|na|na||||0|0|english|" + version + "|";
    const std::string name = c.name.empty() ? "Article " + id : c.name;
    // For an update of article 3 under parent 2 with no left brother, version 2, this gives
    // "update|2|0|1|3|mc|text|book|html|c3.htm|na|na||||0|2|english|2|Section Two".
    return place + "1|" + id + "|mc|text|book|html|c" + id + ".htm|na|na||||0|2|english|" + version + "|" + name;
}

// With the mark "-U2", "data0002-U2" matches and "data0002-U12" doesn't. The size test comes
// before the subtraction, which would wrap around for a name shorter than the mark.
bool IsPacketMediaFolder(const std::wstring& name, const std::wstring& mark) {
    return name.rfind(L"data", 0) == 0 && name.size() > mark.size() &&
           name.compare(name.size() - mark.size(), mark.size(), mark) == 0;
}

} // namespace

bool CompileEdition(LxdBookCompiler& compiler, const EditionFolders& folders, const Edition& edition, short number) {
    const fs::path input = folders.work / "edition-in";
    // Input and output of an earlier run are removed, so nothing stale gets compiled; the edits go
    // to a copy and leave the old input as it was.
    fs::remove_all(input);
    fs::remove_all(folders.Edition());
    fs::copy(folders.oldInput, input, fs::copy_options::recursive);
    fs::create_directories(folders.Edition());
    const std::string version = std::to_string(number);

    std::string tree;
    for (const Change& c : edition.changes) {
        tree += UpdateLine(c, version) + "\r\n";
        const std::string id = std::to_string(c.id);
        if (!c.embedded) WriteText(input / ("c" + id + ".htm"), c.text.empty() ? "<p>Article " + id + ".</p>\r\n" : c.text);
    }
    // This replaces the copied Tree.txt, so the compiler sees only the changed objects, not the
    // whole old outline.
    WriteText(input / "Tree.txt", tree);
    std::string attributes = ReadText(input / "attributes.txt");
    for (const auto& [name, value] : edition.attributes) attributes = SetAttribute(attributes, name, value);
    WriteText(input / "attributes.txt", attributes);
    for (const std::string& font : edition.fonts) WriteText(folders.Edition() / "Fonts" / font, "font " + font);

    compiler.Init(input.wstring(), folders.Edition().wstring(), (folders.work / "templates").wstring(), LXD_DB_CODEBASE);
    std::wstring packet = std::to_wstring(number), book = folders.installed.wstring(),
                 root = folders.dataRoot.wstring();
    compiler.InitUpdate(true, packet, book);
    if (!compiler.CreateBook(root, nullptr, kNoBook, false, false) || !compiler.CreateLibraryEntry() ||
        !compiler.BuildBookTables(input.wstring(), false) || !compiler.CreateBookAttributes())
        return false;
    // The walk reads the edition's tree, and the packet's entry is taken from its "libentry",
    // under their plain names; the records keep their viewdata in "viewdata" + the number.
    CloseAllTablesFromPath(folders.Edition().wstring());
    // For number 2, "tree2" becomes "tree" and "libentry2" becomes "libentry".
    const std::wstring base = folders.Edition().wstring() + L"/";
    return RenameFiles(base + L"tree" + packet, base + L"tree") &&
           RenameFiles(base + L"libentry" + packet, base + L"libentry");
}

// Returns the package's path, or an empty path with failedStep naming the step that stopped the
// run; on success failedStep is left untouched.
fs::path BuildPacket(LxdLibrary& library, LxdBookCompiler& compiler, LxdBookDO& oldRecord,
                     const EditionFolders& folders, short number, long maxDeleteSequence, std::string& failedStep) {
    const auto failed = [&failedStep](const char* step) {
        failedStep = step;
        return fs::path();
    };
    LxdBook* book = compiler.GetBook();
    if (!book || !book->GetBookDO()) return failed("no edition");
    LxdBookDO* newRecord = book->GetBookDO();
    std::wstring packet = folders.Packet().wstring(), oldFolder = folders.oldEdition.wstring(),
                 newFolder = folders.Edition().wstring();
    fs::remove_all(folders.Packet());
    fs::create_directories(folders.Packet());

    LxdBookDeltaBuilder builder(&compiler);
    builder.SetNumberOfPackets(1);
    builder.SetMaxSeqNumberOfDeletes(maxDeleteSequence);
    if (!builder.CreateDeltaTreeTable(&library, packet, newRecord, 0)) return failed("packet tables");
    for (std::unique_ptr<LxdLQMediaUpdateDO> record(builder.GetFirstDOFromTreeDS(book)); record;
         record.reset(builder.GetNextDOFromTreeDS())) {
        // The update line's child number names the left brother.
        const DWORD after = record->GetChildNum();
        // Stays null when the child number is 0 or all ones, meaning no left brother. Article 20
        // added after article 3 gets a brother with id 3.
        std::unique_ptr<LxdLQMediaUpdateDO> brother;
        if (after != 0 && after != 0xFFFFFFFF) {
            brother = std::make_unique<LxdLQMediaUpdateDO>();
            LxdLocalMOID id(after);
            brother->SetID(&id);
        }
        if (!builder.AddDOtoUpdateTree(record.get(), book, brother.get(), 0)) return failed("record");
    }
    builder.CloseTreeDS();
    builder.CloseDeltaTables();
    if (!builder.BuildAttributesDelta(&library, &oldRecord, newRecord, oldFolder, newFolder, packet))
        return failed("attributes");
    // An edition without new fonts has no Fonts folder, which is no failure: the step is skipped.
    if (fs::is_directory(folders.Edition() / "Fonts") && !builder.BuildFontsDelta(&library, newFolder, packet))
        return failed("fonts");
    if (!builder.BuildLibraryEntry(&library, oldFolder, newFolder, packet, number)) return failed("entries");
    if (!builder.AddUpdateNumberToAllFileNames(number, packet)) return failed("numbering");
    // The media folders the edition's records fill travel in the packet.
    const std::wstring mark = L"-U" + std::to_wstring(number);
    // Copied only after the numbering step, since these folder names already end in the packet's
    // number.
    for (const auto& entry : fs::directory_iterator(folders.Edition()))
        if (entry.is_directory() && IsPacketMediaFolder(entry.path().filename().wstring(), mark))
            fs::copy(entry.path(), folders.Packet() / entry.path().filename(), fs::copy_options::recursive);
    CloseAllTablesFromPath(packet);
    const fs::path out = folders.work / "packets";
    fs::create_directories(out);
    if (!compiler.CompressBook(packet, out.wstring(), false)) return failed("packing");
    // For ISBN TEST-0001 and number 2 the name is "TEST-0001-U2.lqu".
    const fs::path lqu = out / (fs::path(newRecord->GetISBN()).string() + "-U" + std::to_string(number) + ".lqu");
    return fs::exists(lqu) ? lqu : failed("no package");
}

} // namespace updtest
