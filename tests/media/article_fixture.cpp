#include "article_fixture.h"

#include <gtest/gtest.h>

#include "LxdPreferences.h"
#include "LxdTable.h"
#include "media/MediaInfoValue.h"
#include "examples/sample_book.h"
#include "lxu/process.h"

namespace arttest {

void WriteTree(const fs::path& path, const std::vector<TreeRow>& rows, const TreeExtras& extras) {
    std::vector<sample::TreeRecord> records;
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

    namespace f = lxd::fld;
    std::vector<Field> fields = {{f::ID, 'C', 4},        {f::NAMESORT, 'C', 80}, {f::NAME, 'M', 10},
                                 {f::PARENTID, 'C', 4},  {f::CHILDNUM, 'C', 4},  {f::NUMCHILD, 'C', 4},
                                 {f::MOTYPE, 'C', 1},    {f::MEDIATYP, 'C', 1},  {f::DOTYPE, 'C', 1},
                                 {f::USERNOTE, 'M', 10}, {f::PARAGRPHNO, 'C', 1}, {f::HTMLLEVEL, 'C', 1},
                                 {f::LANG, 'C', 1},      {f::VERSION, 'C', 2},   {f::EMBEDLIST, 'M', 10},
                                 {f::REFLIST, 'M', 10},  {f::MEDIADBID, 'C', 4}, {f::DUPLICAT, 'C', 1}};
    if (extras.withAuthor) fields.push_back({f::AUTHOR, 'M', 10});
    if (extras.withoutParagraph)
        std::erase_if(fields, [](const Field& field) { return std::string(field.name) == f::PARAGRPHNO; });
    auto table = CreateTable(path, fields);
    table->AddIndex(lxd::tag::ID, "ID", ".NOT. DELETED()", true, false, false);
    table->AddIndex(lxd::tag::TREE, "PARENTID + CHILDNUM", ".NOT. DELETED()", false, false, false);
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    std::vector<std::pair<DWORD, DWORD>> childNumbers; // parent, children so far
    for (const TreeRow& r : rows) {
        std::wstring empty;
        MediaInfoValue packed(empty);
        packed.m_numberOfAnnotations = r.notes;
        packed.Pack();
        sample::TreeRecord record{r.id, r.parent, r.name, r.mediaType, r.moType, r.language, r.version,
                                  r.mediaDB, r.htmlLevel, r.paragraph, packed.m_text};
        for (const auto& [id, author] : extras.authors)
            if (id == r.id) record.author = author;
        records.push_back(record);
        table->SetField(f::USERNOTE, packed.m_text);
        if (!extras.withoutParagraph) table->SetField(f::PARAGRPHNO, r.paragraph);
        table->SetField(f::HTMLLEVEL, r.htmlLevel);
        table->SetField(f::LANG, r.language);
        table->SetField(f::VERSION, r.version);
        table->SetField(f::MEDIADBID, r.mediaDB);
        table->SetField(f::DUPLICAT, static_cast<BYTE>(1));
        if (extras.withAuthor)
            for (const auto& [id, author] : extras.authors)
                if (id == r.id) table->SetField(f::AUTHOR, author);
        ASSERT_EQ(0, table->Append());
    }
    ASSERT_TRUE(sample::WriteTree(path.wstring(), records, extras.withAuthor)) << path;
}

void WriteViewdata(const fs::path& path, const std::vector<ViewRow>& rows) {
    std::vector<sample::ViewRecord> records;
    for (const ViewRow& r : rows)
        records.push_back({r.id, r.viewdata, r.format, r.location, r.caption, r.viewdata2, r.format2, r.location2,
                           r.hotspot});
    ASSERT_TRUE(sample::WriteViewdata(path.wstring(), records)) << path;
}

std::string GifBytes(WORD width, WORD height) { return sample::GifBytes(width, height); }
std::string JpegBytes(WORD width, WORD height) { return sample::JpegBytes(width, height); }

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

void ArticleBookTest::SetTemplateData(const std::wstring& key, const std::string& bytes, bool languageStore) {
    LxdPreferences store;
    const fs::path table = languageStore ? TemplateFolder() / "English" / "preferences" : TemplateFolder() / "preferences";
    ASSERT_TRUE(store.Init(table.wstring()));
    ASSERT_TRUE(store.SetData(key, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())));
}

} // namespace arttest
