#include "article_fixture.h"

#include <gtest/gtest.h>

#include "LxdFactory.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "media/MediaInfoValue.h"
#include "storage/LxdFieldNames.h"
#include "lxu/process.h"

namespace arttest {
namespace {

struct Field {
    const char* name;
    char type;
    std::uint32_t width;
};

std::unique_ptr<LxdTable> CreateTable(const fs::path&, const std::vector<Field>& fields) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    for (const Field& f : fields) table->AddField(f.name, f.type, f.width, 0);
    return table;
}

void SetBytes(LxdTable& table, const char* field, const std::string& bytes) {
    table.SetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

} // namespace

void WriteTree(const fs::path& path, const std::vector<TreeRow>& rows, const TreeExtras& extras) {
    namespace f = lxd::fld;
    std::vector<Field> fields = {{f::ID, 'C', 4},        {f::NAMESORT, 'C', 80}, {f::NAME, 'M', 10},
                                 {f::PARENTID, 'C', 4},  {f::CHILDNUM, 'C', 4},  {f::NUMCHILD, 'C', 4},
                                 {f::MOTYPE, 'C', 1},    {f::MEDIATYP, 'C', 1},  {f::DOTYPE, 'C', 1},
                                 {f::USERNOTE, 'M', 10}, {f::PARAGRPHNO, 'C', 1}, {f::HTMLLEVEL, 'C', 1},
                                 {f::LANG, 'C', 1},      {f::VERSION, 'C', 2},   {f::EMBEDLIST, 'M', 10},
                                 {f::REFLIST, 'M', 10},  {f::MEDIADBID, 'C', 4}, {f::DUPLICAT, 'C', 1}};
    if (extras.withAuthor) fields.push_back({f::AUTHOR, 'M', 10});
    if (extras.packet) {
        fields.push_back({f::UPDTACTION, 'C', 1});
        fields.push_back({f::UPDTSEQ, 'C', 4});
    }
    auto table = CreateTable(path, fields);
    table->AddIndex(lxd::tag::ID, "ID", ".NOT. DELETED()", true, false, false);
    table->AddIndex(lxd::tag::TREE, "PARENTID + CHILDNUM", ".NOT. DELETED()", false, false, false);
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    std::vector<std::pair<DWORD, DWORD>> childNumbers; // parent, children so far
    for (const TreeRow& r : rows) {
        DWORD position = 1;
        bool counted = false;
        for (auto& [parent, count] : childNumbers)
            if (parent == r.parent) position = ++count, counted = true;
        if (!counted) childNumbers.push_back({r.parent, 1});
        DWORD children = 0;
        for (const TreeRow& c : rows) children += c.parent == r.id && c.id != r.id;

        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(f::ID, r.id);
        table->SetField(f::PARENTID, r.parent);
        table->SetField(f::CHILDNUM, position);
        table->SetField(f::NUMCHILD, children);
        table->SetField(f::NAME, r.name);
        table->SetField(f::MOTYPE, r.moType);
        table->SetField(f::MEDIATYP, r.mediaType);
        table->SetField(f::DOTYPE, static_cast<BYTE>(4));
        std::wstring empty;
        MediaInfoValue packed(empty);
        packed.m_numberOfAnnotations = r.notes;
        packed.Pack();
        table->SetField(f::USERNOTE, packed.m_text);
        table->SetField(f::PARAGRPHNO, r.paragraph);
        table->SetField(f::HTMLLEVEL, r.htmlLevel);
        table->SetField(f::LANG, r.language);
        table->SetField(f::VERSION, r.version);
        table->SetField(f::MEDIADBID, r.mediaDB);
        table->SetField(f::DUPLICAT, static_cast<BYTE>(1));
        SetBytes(*table, f::REFLIST, r.refList);
        if (extras.packet) {
            table->SetField(f::UPDTACTION, extras.action);
            table->SetField(f::UPDTSEQ, r.id);
        }
        if (extras.withAuthor)
            for (const auto& [id, author] : extras.authors)
                if (id == r.id) table->SetField(f::AUTHOR, author);
        ASSERT_EQ(0, table->Append());
    }
    table->FlushFile();
}

void WriteViewdata(const fs::path& path, const std::vector<ViewRow>& rows) {
    namespace f = lxd::fld;
    auto table = CreateTable(path, {{f::ID, 'C', 4},
                                    {f::VIEWDATA, 'M', 10},
                                    {f::CAPTION, 'M', 10},
                                    {f::HOTSPOT, 'M', 10},
                                    {f::FORMAT, 'C', 1},
                                    {f::LOCATION, 'C', 1},
                                    {f::VIEWDATA2, 'M', 10},
                                    {f::FORMAT2, 'C', 1},
                                    {f::LOCATION2, 'C', 1}});
    table->AddIndex(lxd::tag::ID, "ID", "", true, false, false);
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    for (const ViewRow& r : rows) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(f::ID, r.id);
        SetBytes(*table, f::VIEWDATA, r.viewdata);
        SetBytes(*table, f::CAPTION, r.caption);
        SetBytes(*table, f::HOTSPOT, r.hotspot);
        table->SetField(f::FORMAT, r.format);
        table->SetField(f::LOCATION, r.location);
        SetBytes(*table, f::VIEWDATA2, r.viewdata2);
        table->SetField(f::FORMAT2, r.format2);
        table->SetField(f::LOCATION2, r.location2);
        ASSERT_EQ(0, table->Append());
    }
    table->FlushFile();
}

std::string PackedIds(std::initializer_list<DWORD> ids) {
    std::string bytes;
    for (DWORD id : ids)
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((id >> shift) & 0xFF);
    return bytes;
}

std::string GifBytes(WORD width, WORD height) {
    std::string gif = "GIF89a";
    gif += static_cast<char>(width & 0xFF);
    gif += static_cast<char>(width >> 8);
    gif += static_cast<char>(height & 0xFF);
    gif += static_cast<char>(height >> 8);
    gif += std::string("\x80\x00\x00", 3);          // a global table of two colours
    gif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    gif += std::string("\x2C\x00\x00\x00\x00", 5);  // one image over the whole screen
    gif += static_cast<char>(width & 0xFF);
    gif += static_cast<char>(width >> 8);
    gif += static_cast<char>(height & 0xFF);
    gif += static_cast<char>(height >> 8);
    gif += std::string("\x00\x02\x02\x44\x01\x00\x3B", 7);
    return gif;
}

std::string JpegBytes(WORD width, WORD height) {
    std::string jpeg("\xFF\xD8", 2);
    jpeg += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    jpeg += std::string("\xFF\xC0\x00\x11\x08", 5);
    jpeg += static_cast<char>(height >> 8);
    jpeg += static_cast<char>(height & 0xFF);
    jpeg += static_cast<char>(width >> 8);
    jpeg += static_cast<char>(width & 0xFF);
    jpeg += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    jpeg += std::string("\xFF\xD9", 2);
    return jpeg;
}

void ArticleBookTest::SetUp() {
    BookTest::SetUp();
    libtest::MakePrefsTable(TemplateFolder() / "preferences");
    libtest::MakePrefsTable(TemplateFolder() / "English" / "preferences");
    AddBook({1, L"X1", L"X1", L"Classic"});
    fs::create_directories(OutputFolder());
    book_ = Open(1);
}

void ArticleBookTest::TearDown() {
    book_.reset();
    BookTest::TearDown();
}

void ArticleBookTest::WriteBook(const std::vector<TreeRow>& tree, const std::vector<ViewRow>& views,
                                const TreeExtras& extras) {
    book_.reset();
    CloseAllTablesFromPath(BookDir().wstring());
    WriteTree(TreePath(), tree, extras);
    WriteViewdata(ViewdataPath(), views);
    book_ = Open(1);
}

void ArticleBookTest::SetTemplate(const std::wstring& key, const std::wstring& value, bool languageStore) {
    LxdPreferences store;
    const fs::path table = languageStore ? TemplateFolder() / "English" / "preferences" : TemplateFolder() / "preferences";
    ASSERT_TRUE(store.Init(table.wstring()));
    ASSERT_TRUE(store.SetString(key, value));
}

void ArticleBookTest::SetTemplate(const std::wstring& key, DWORD value, bool languageStore) {
    LxdPreferences store;
    const fs::path table = languageStore ? TemplateFolder() / "English" / "preferences" : TemplateFolder() / "preferences";
    ASSERT_TRUE(store.Init(table.wstring()));
    ASSERT_TRUE(store.SetDWORD(key, value));
}

} // namespace arttest
