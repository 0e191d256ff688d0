/*
 * Writes table records through LxdTable and builds tiny image byte strings in memory. Both table
 * writers first get a new table already open for appending, then wrap each record's SetField calls
 * between StartAppend and Append, and flush once after the last record. A non-zero result from a
 * table call counts as failure: the writer returns false at once and does not take back rows
 * already appended. The row function for the library table follows the same append sequence, but
 * on a table its caller owns, and leaves flushing to that caller.
 */
#include "sample_book.h"

#include <memory>
#include <string>
#include <type_traits>

#include "LxdFactory.h"
#include "LxdTable.h"
#include "LxdTreeTable.h"
#include "LxdViewdataTable.h"

namespace sample {
namespace {

// Holds the name as a bare pointer, so it must outlive the list; the entries built here use string
// literals.
struct Field {
    const char* name;
    char type;
    std::uint32_t width;
};

// A new tree at `path` with the fields and the tags "ID" and "TREE", open for appending.
std::unique_ptr<LxdTable> NewTable(const std::wstring& path, const std::vector<Field>& fields) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table) return nullptr;
    // Fields and tags are declared before InitFile, whose first flag is true here because it makes
    // the file from them; NewClassTable passes false to open a file that already exists.
    for (const Field& f : fields) table->AddField(f.name, f.type, f.width, 0);
    // The filter keeps records marked deleted out of both tags. The TREE key joins parent and
    // child number, so the children of one parent stand together.
    table->AddIndex("ID", "ID", ".NOT. DELETED()", true, false, false);
    table->AddIndex("TREE", "PARENTID + CHILDNUM", ".NOT. DELETED()", false, false, false);
    if (table->InitFile(path, true, false, false, true) != 0) return nullptr;
    return table;
}

// Passes the length explicitly, so a zero byte inside the contents does not end them early.
void SetBytes(LxdTable& table, const char* field, const std::string& bytes) {
    table.SetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// Appends the two bytes of a word in the order asked for: 320 is 0x0140, giving 40 01 for
// little-endian and 01 40 for big-endian.
void PutWord(std::string& out, WORD value, bool bigEndian) {
    const char low = static_cast<char>(value & 0xFF), high = static_cast<char>(value >> 8);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// The file of a table class: created by the class (which closes it again), then opened for
// appending.
template <class TableClass>
std::unique_ptr<LxdTable> NewClassTable(const std::wstring& path, bool updateMode) {
    {
        // The inner block ends the maker's life before the same path is opened below.
        TableClass maker;
        maker.Init(path, LXD_DB_CODEBASE, nullptr);
        // Compiled only for the tree table, so other table classes need no InitUpdate and ignore
        // `updateMode`. It has to come before CreateTable.
        if constexpr (std::is_same_v<TableClass, LxdTreeTable>) maker.InitUpdate(updateMode, L"");
        if (!maker.CreateTable()) return nullptr;
    }
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table || table->InitFile(path, false, false, false, true) != 0) return nullptr;
    return table;
}

// The tree's file: the tree table's own layout, except for the older and hand-made forms, which
// differ from it on purpose.
std::unique_ptr<LxdTable> NewTree(const std::wstring& path, const TreeLayout& layout) {
    // With the default layout the class decides the fields, and `packet` becomes its update mode.
    // Any other mix uses the list below: no paragraph but a packet, for example, gives 18 + 2 - 1
    // = 19 fields.
    if (!layout.withAuthor && layout.withParagraph) return NewClassTable<LxdTreeTable>(path, layout.packet);
    std::vector<Field> fields = {{"ID", 'C', 4},        {"NAMESORT", 'C', 80}, {"NAME", 'M', 10},
                                 {"PARENTID", 'C', 4},  {"CHILDNUM", 'C', 4},  {"NUMCHILD", 'C', 4},
                                 {"MOTYPE", 'C', 1},    {"MEDIATYP", 'C', 1},  {"DOTYPE", 'C', 1},
                                 {"USERNOTE", 'M', 10}, {"PARAGRPHNO", 'C', 1}, {"HTMLLEVEL", 'C', 1},
                                 {"LANG", 'C', 1},      {"VERSION", 'C', 2},   {"EMBEDLIST", 'M', 10},
                                 {"REFLIST", 'M', 10},  {"MEDIADBID", 'C', 4}, {"DUPLICAT", 'C', 1}};
    if (layout.withAuthor) fields.push_back({"AUTHOR", 'M', 10});
    if (layout.packet) {
        fields.push_back({"UPDTSEQ", 'C', 4});
        fields.push_back({"UPDTACTION", 'C', 1});
    }
    // Wrapping the name in std::string compares the text; comparing two char pointers would
    // compare addresses.
    if (!layout.withParagraph) std::erase_if(fields, [](const Field& f) { return std::string(f.name) == "PARAGRPHNO"; });
    return NewTable(path, fields);
}

} // namespace

bool WriteTree(const std::wstring& path, const std::vector<TreeRecord>& records, const TreeLayout& layout) {
    auto table = NewTree(path, layout);
    if (!table) return false;
    for (const TreeRecord& r : records) {
        // Both numbers come from scanning the whole list, so the cost grows with the square of the
        // record count. For (id, parent) pairs (1,0), (2,1), (3,1), (4,2), record 3 has one
        // earlier sibling and gets CHILDNUM 2 and NUMCHILD 0, while record 1 gets NUMCHILD 2.
        DWORD position = 0, children = 0;
        for (const TreeRecord& other : records) {
            if (&other == &r) break;
            position += other.parent == r.parent;
        }
        // The id test keeps a record that names itself as parent from counting as its own child.
        for (const TreeRecord& other : records) children += other.parent == r.id && other.id != r.id;
        if (table->StartAppend() != 0) return false;
        // NAMESORT and EMBEDLIST are not set below, so they keep what Blank leaves in them.
        table->Blank();
        table->SetField("ID", r.id);
        table->SetField("PARENTID", r.parent);
        table->SetField("CHILDNUM", position + 1);
        table->SetField("NUMCHILD", children);
        table->SetField("NAME", r.name);
        table->SetField("MOTYPE", r.moType);
        table->SetField("MEDIATYP", r.mediaType);
        // The cast selects the BYTE overload for this one-character field; a bare 4 would be an
        // int.
        table->SetField("DOTYPE", static_cast<BYTE>(4));
        table->SetField("USERNOTE", r.userNote);
        // The conditions on optional fields must match those in NewTree, which decides whether the
        // column exists.
        if (layout.withParagraph) table->SetField("PARAGRPHNO", r.paragraph);
        table->SetField("HTMLLEVEL", r.htmlLevel);
        table->SetField("LANG", r.language);
        table->SetField("VERSION", r.version);
        table->SetField("MEDIADBID", r.mediaDB);
        table->SetField("DUPLICAT", static_cast<BYTE>(1));
        SetBytes(*table, "REFLIST", r.refList);
        if (layout.withAuthor) table->SetField("AUTHOR", r.author);
        if (layout.packet) {
            table->SetField("UPDTACTION", layout.action);
            table->SetField("UPDTSEQ", r.id);
        }
        if (table->Append() != 0) return false;
    }
    return table->FlushFile() == 0;
}

bool WriteViewdata(const std::wstring& path, const std::vector<ViewRecord>& records) {
    // The second argument has no effect for this class.
    auto table = NewClassTable<LxdViewdataTable>(path, false);
    if (!table) return false;
    for (const ViewRecord& r : records) {
        if (table->StartAppend() != 0) return false;
        table->Blank();
        table->SetField("ID", r.id);
        SetBytes(*table, "VIEWDATA", r.viewdata);
        SetBytes(*table, "CAPTION", r.caption);
        SetBytes(*table, "HOTSPOT", r.hotspot);
        table->SetField("FORMAT", r.format);
        table->SetField("LOCATION", r.location);
        SetBytes(*table, "VIEWDATA2", r.viewdata2);
        table->SetField("FORMAT2", r.format2);
        table->SetField("LOCATION2", r.location2);
        if (table->Append() != 0) return false;
    }
    return table->FlushFile() == 0;
}

bool AppendLibraryRow(LxdTable& table, const LibraryRow& row) {
    if (table.StartAppend() != 0) return false;
    table.Blank();
    table.SetField("ID", row.id);
    table.SetField("NAME", row.name);
    table.SetField("BOOKSTAT", static_cast<BYTE>(0));
    table.SetField("NEWSTAT", row.newStatus);
    table.SetField("BOOKPATH", row.folder);
    table.SetField("BOOKTYPE", row.bookType);
    table.SetField("BOOKCHANGE", static_cast<BYTE>(0));
    table.SetField("DOTYPE", static_cast<BYTE>(1));
    table.SetField("TEMPNAME", row.templateName);
    // Stores the same engine constant that the tables here are created with.
    table.SetField("TBLTYPE", static_cast<BYTE>(LXD_DB_CODEBASE));
    table.SetField("ISBN", row.isbn);
    return table.Append() == 0;
}

// The size goes in twice, for the screen and for the image, so the two agree. Literals carry
// explicit lengths because they contain zero bytes, at which a plain C string would end. The
// result is 35 bytes for any size.
std::string GifBytes(WORD width, WORD height) {
    std::string gif = "GIF89a";
    PutWord(gif, width, false);
    PutWord(gif, height, false);
    gif += std::string("\x80\x00\x00", 3);                  // a global table of two colours
    gif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    gif += std::string("\x2C\x00\x00\x00\x00", 5);          // one image over the whole screen
    PutWord(gif, width, false);
    PutWord(gif, height, false);
    gif += std::string("\x00\x02\x02\x44\x01\x00\x3B", 7);
    return gif;
}

std::string JpegBytes(WORD width, WORD height) {
    std::string jpeg("\xFF\xD8", 2);
    jpeg += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    // The length 0x11 is 17 and covers itself (2), the precision byte (1), the two sizes (4) and
    // the ten bytes after them, so it must change with them.
    jpeg += std::string("\xFF\xC0\x00\x11\x08", 5);
    // JPEG stores height before width, high byte first, the reverse of the GIF above on both
    // counts.
    PutWord(jpeg, height, true);
    PutWord(jpeg, width, true);
    jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    jpeg += std::string("\xFF\xD9", 2);
    return jpeg;
}

} // namespace sample
