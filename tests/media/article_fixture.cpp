#include "article_fixture.h"

#include <gtest/gtest.h>

#include "LxdPreferences.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "media/MediaInfoValue.h"
#include "examples/sample_book.h"
#include "lxu/process.h"

namespace arttest {

void WriteTree(const fs::path& path, const std::vector<TreeRow>& rows, const TreeExtras& extras) {
    std::vector<sample::TreeRecord> records;
    for (const TreeRow& r : rows) {
        std::wstring empty;
        MediaInfoValue packed(empty);
        packed.m_numberOfAnnotations = r.notes;
        packed.Pack();
        sample::TreeRecord record{r.id, r.parent, r.name, r.mediaType, r.moType, r.language, r.version,
                                  r.mediaDB, r.htmlLevel, r.paragraph, packed.m_text, L"", r.refList};
        for (const auto& [id, author] : extras.authors)
            if (id == r.id) record.author = author;
        records.push_back(record);
    }
    const sample::TreeLayout layout{extras.withAuthor, !extras.withoutParagraph, extras.packet, extras.action};
    ASSERT_TRUE(sample::WriteTree(path.wstring(), records, layout)) << path;
}

void WriteViewdata(const fs::path& path, const std::vector<ViewRow>& rows) {
    std::vector<sample::ViewRecord> records;
    for (const ViewRow& r : rows)
        records.push_back({r.id, r.viewdata, r.format, r.location, r.caption, r.viewdata2, r.format2, r.location2,
                           r.hotspot});
    ASSERT_TRUE(sample::WriteViewdata(path.wstring(), records)) << path;
}

void WriteMediaDB(const fs::path& path, const std::vector<MediaRow>& rows) {
    fs::create_directories(path.parent_path());
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    table->AddField(lxd::fld::ID, 'C', 4, 0);
    table->AddField(lxd::fld::FORMAT, 'C', 1, 0);
    table->AddField(lxd::fld::LOCATION, 'C', 1, 0);
    table->AddIndex(lxd::tag::ID, "ID", "", true, false, false);
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    for (const MediaRow& r : rows) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, r.id);
        table->SetField(lxd::fld::FORMAT, r.format);
        table->SetField(lxd::fld::LOCATION, r.location);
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

std::unique_ptr<LxdPreferences> ArticleBookTest::TemplateStore(bool languageStore) {
    auto store = std::make_unique<LxdPreferences>();
    const fs::path table = languageStore ? TemplateFolder() / "English" / "preferences" : TemplateFolder() / "preferences";
    EXPECT_TRUE(store->Init(table.wstring()));
    return store;
}

void ArticleBookTest::SetTemplate(const std::wstring& key, const std::wstring& value, bool languageStore) {
    ASSERT_TRUE(TemplateStore(languageStore)->SetString(key, value));
}

void ArticleBookTest::SetTemplate(const std::wstring& key, DWORD value, bool languageStore) {
    ASSERT_TRUE(TemplateStore(languageStore)->SetDWORD(key, value));
}

void ArticleBookTest::SetTemplateData(const std::wstring& key, const std::string& bytes, bool languageStore) {
    ASSERT_TRUE(TemplateStore(languageStore)->SetData(key, reinterpret_cast<const BYTE*>(bytes.data()),
                                                       static_cast<DWORD>(bytes.size())));
}

} // namespace arttest
