// Importing saved web items from packages into a real library: the item made, the unpacked page
// moved to the stored item's folder and added to the collection, and hostile packages refused.
#include <filesystem>
#include <map>
#include <memory>

#include "LxdCompress.h"
#include "LxdImportWebItem.h"
#include "LxdUrlMediaDO.h"
#include "briefcase_tree.h"
#include "cases_fixture.h"
#include "collection_recorder.h"
#include "tests/platform/archive/raw_zip.h"

namespace libtest {
namespace {

using Files = std::map<std::string, std::string>;

std::string Description(const std::string& type, const std::string& title, const std::string& base,
                        const std::string& address = "http://news.example/today") {
    std::string ini = "[WebItemInfo]\r\n";
    if (!type.empty()) ini += "Type=" + type + "\r\n";
    if (!title.empty()) ini += "Title=" + title + "\r\n";
    if (!address.empty()) ini += "OriginalURL=" + address + "\r\n";
    if (!base.empty()) ini += "BaseFileName=" + base + "\r\n";
    return ini;
}

const char* const kPage = "<html><head><title>Today</title></head><body><img src=\"Image1.gif\">News</body></html>";

class WebImport_ : public CasesTest {
protected:
    void SetUp() override {
        CasesTest::SetUp();
        MakeLibrary({});
        MakeBriefcase({{2, 1, 1, 0, 2, 0, 0, L"Web"}});
        SetChildCounts(Briefcase(), {{1, 1}});
        OpenWithCases();
    }

    fs::path Imports() const { return DataFolder() / "BinderImports"; }
    fs::path Work() const { return Imports() / "temp"; }
    // A package of the files packed by the archive front.
    std::wstring Package(const Files& files) {
        const fs::path source = Root() / ("package" + std::to_string(++packages_));
        for (const auto& [name, bytes] : files) WriteFile(source / name, bytes);
        std::wstring archive = (source.wstring() + L".pkg");
        LxdCompress compressor;
        EXPECT_TRUE(compressor.CompressDir(source.wstring(), archive));
        return archive;
    }
    // Stores the item in the briefcase's "Web" binder; its new id.
    DWORD Store(LxdUrlMediaDO& item) {
        BriefcaseTree tree(*library_);
        EXPECT_TRUE(tree.Ready() && tree.Tree().AddChild(tree.Binder(), item, 1));
        return item.GetID(nullptr, false) ? item.GetID(nullptr, false)->GetID() : 0;
    }

    int packages_ = 0;
    CollectionRecorder recorder_;
};

TEST_F(WebImport_, ASavedItemsPackageBecomesAStoredSavedItem) {
    std::wstring package = Package({{"WebItems.ini", Description("1", "Saved news", "page.htm")},
                                    {"page.htm", kPage},
                                    {"Image1.gif", "GIF89a"}});
    LxdImportWebItem importer;
    std::unique_ptr<LxdUrlMediaDO> item(importer.PrepareItem(package, library_.get()));
    ASSERT_TRUE(item);
    EXPECT_EQ(LXD_DO_SAVED_URL_MEDIA, item->GetDOType());
    EXPECT_EQ(L"http://news.example/today", item->GetURL(true, true));
    EXPECT_EQ(L"Saved news", item->GetName(0, false));
    EXPECT_TRUE(fs::exists(Work() / "Index.html"));
    EXPECT_FALSE(fs::exists(Work() / "page.htm"));
    EXPECT_TRUE(recorder_.Calls().empty()) << "nothing before the item is stored";

    const DWORD id = Store(*item);
    ASSERT_NE(0u, id);
    EXPECT_TRUE(importer.UpdateData(item.get()));
    const fs::path folder = Imports() / std::to_string(id);
    EXPECT_FALSE(fs::exists(Work()));
    EXPECT_EQ("GIF89a", lxdtest::ReadBytes((folder / "Image1.gif").string()));
    EXPECT_EQ((folder / "Index.html").wstring(), fs::path(item->GetURL(false, true)).lexically_normal().wstring());
    EXPECT_TRUE(fs::exists(item->GetURL(false, true)));
    ASSERT_EQ(1u, recorder_.Calls().size());
    EXPECT_EQ((CollectionCall{library_->GetBriefCase(), {id}, LXD_UPD_ADD}), recorder_.Calls()[0]);

    // The stored item's own record gives it back as a saved item whose copy is there.
    LxdBinderID stored(id);
    LxdUrlMediaDO reread(library_->GetBriefCase(), &stored);
    reread.Init(library_.get());
    EXPECT_EQ(LXD_DO_SAVED_URL_MEDIA, reread.GetDOType());
    EXPECT_TRUE(fs::exists(reread.GetURL(false, true)));
}

TEST_F(WebImport_, AnAddressPackageGivesAnUnsavedItemAndNoCollectionUpdate) {
    std::wstring package = Package({{"WebItems.ini", Description("0", "Link", "page.htm")}, {"page.htm", kPage}});
    LxdImportWebItem importer;
    std::unique_ptr<LxdUrlMediaDO> item(importer.PrepareItem(package, library_.get()));
    ASSERT_TRUE(item);
    EXPECT_EQ(LXD_DO_URL_MEDIA, item->GetDOType());
    const DWORD id = Store(*item);
    EXPECT_TRUE(importer.UpdateData(item.get()));
    EXPECT_TRUE(fs::exists(Imports() / std::to_string(id) / "Index.html"));
    EXPECT_TRUE(recorder_.Calls().empty());
}

TEST_F(WebImport_, ThePackagesValuesAndPageNameAreTakenAsTheyMayBe) {
    const std::string longTitle(300, 'T');
    struct Case {
        const char* what;
        std::string ini, page;
        std::wstring name;
        eDOType kind;
    } const cases[] = {
        {"the page under the item page's name in other case", Description("1", "Upper", "INDEX.HTML"), "INDEX.HTML",
         L"Upper", LXD_DO_SAVED_URL_MEDIA},
        {"a long title cut to 255 characters", Description("1", longTitle, "page.htm"), "page.htm",
         std::wstring(255, L'T'), LXD_DO_SAVED_URL_MEDIA},
        {"any type but 0 is a saved item", Description("01", "Other", "page.htm"), "page.htm", L"Other",
         LXD_DO_SAVED_URL_MEDIA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring package = Package({{"WebItems.ini", c.ini}, {c.page, kPage}});
        LxdImportWebItem importer;
        std::unique_ptr<LxdUrlMediaDO> item(importer.PrepareItem(package, library_.get()));
        ASSERT_TRUE(item);
        EXPECT_EQ(c.name, item->GetName(0, false));
        EXPECT_EQ(c.kind, item->GetDOType());
        const std::string kept = c.page == "INDEX.HTML" ? "INDEX.HTML" : "Index.html";
        EXPECT_TRUE(fs::exists(Work() / kept));
    }
}

TEST_F(WebImport_, ThePackagesPagesLoseTheirScripts) {
    const std::string scripted =
        "<html><body><script>steal()</script><div onclick=\"steal()\">News</div>"
        "<a href=\"javascript:steal()\">x</a></body></html>";
    std::wstring package = Package({{"WebItems.ini", Description("1", "Scripts", "page.htm")},
                                    {"page.htm", scripted},
                                    {"Frame1.HTM", scripted},
                                    {"notes.txt", "<script>kept()</script>"}});
    LxdImportWebItem importer;
    std::unique_ptr<LxdUrlMediaDO> item(importer.PrepareItem(package, library_.get()));
    ASSERT_TRUE(item);
    for (const char* page : {"Index.html", "Frame1.HTM"}) {
        SCOPED_TRACE(page);
        const std::string text = lxdtest::ReadBytes((Work() / page).string());
        EXPECT_NE(std::string::npos, text.find("News"));
        for (const char* script : {"<script", "steal", "onclick", "javascript:"})
            EXPECT_EQ(std::string::npos, text.find(script)) << script;
    }
    EXPECT_EQ("<script>kept()</script>", lxdtest::ReadBytes((Work() / "notes.txt").string()));
}

TEST_F(WebImport_, EachPreparationStartsFromAnEmptyWorkFolder) {
    WriteFile(Work() / "stale.gif", "old");
    std::wstring package = Package({{"WebItems.ini", Description("1", "First", "page.htm")}, {"page.htm", kPage}});
    LxdImportWebItem importer;
    std::unique_ptr<LxdUrlMediaDO> first(importer.PrepareItem(package, library_.get()));
    ASSERT_TRUE(first);
    EXPECT_FALSE(fs::exists(Work() / "stale.gif"));
    std::wstring second = Package({{"WebItems.ini", Description("1", "Second", "other.html")},
                                   {"other.html", kPage},
                                   {"Image1.gif", "GIF89a"}});
    std::unique_ptr<LxdUrlMediaDO> item(importer.PrepareItem(second, library_.get()));
    ASSERT_TRUE(item);
    EXPECT_EQ(L"Second", item->GetName(0, false));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Work())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Image1.gif", "Index.html", "WebItems.ini"}), names);

    // A finish whose target folder is taken fails and leaves the unpacked page in place.
    LxdBinderID taken(77);
    ASSERT_TRUE(item->SetID(&taken));
    WriteFile(Imports() / "77" / "other.txt", "other item");
    EXPECT_FALSE(importer.UpdateData(item.get()));
    EXPECT_TRUE(fs::exists(Work() / "Index.html"));
    EXPECT_EQ("other item", lxdtest::ReadBytes((Imports() / "77" / "other.txt").string()));
    EXPECT_FALSE(importer.UpdateData(nullptr));
    EXPECT_TRUE(recorder_.Calls().empty());
}

TEST_F(WebImport_, AnIncompleteOrHostilePackageIsRefusedAndLeavesNothing) {
    // A file where a climbing page name or entry would reach.
    WriteFile(DataFolder() / "x", "library file");
    const std::string ini = Description("1", "Bad", "page.htm");
    struct Case {
        const char* what;
        std::vector<lxdtest::RawZipEntry> entries;
    } const cases[] = {
        {"no address", {{"WebItems.ini", Description("1", "Bad", "page.htm", "")}, {"page.htm", kPage}}},
        {"no type", {{"WebItems.ini", Description("", "Bad", "page.htm")}, {"page.htm", kPage}}},
        {"no title", {{"WebItems.ini", Description("1", "", "page.htm")}, {"page.htm", kPage}}},
        {"no page name", {{"WebItems.ini", Description("1", "Bad", "")}, {"page.htm", kPage}}},
        {"no description", {{"page.htm", kPage}}},
        {"the named page missing", {{"WebItems.ini", ini}, {"other.htm", kPage}}},
        {"the item page's name, missing", {{"WebItems.ini", Description("1", "Bad", "index.HTML")}}},
        {"a page name climbing out", {{"WebItems.ini", Description("1", "Bad", "../../x")}, {"page.htm", kPage}}},
        {"a page name with a folder", {{"WebItems.ini", Description("1", "Bad", "sub/page.htm")},
                                       {"sub/page.htm", kPage}}},
        {"a page name as a full path",
         {{"WebItems.ini", Description("1", "Bad", (DataFolder() / "x").string())}, {"page.htm", kPage}}},
        {"an entry climbing out", {{"WebItems.ini", ini}, {"page.htm", kPage}, {"../evil", "evil"}}},
        {"an absolute entry",
         {{"WebItems.ini", ini}, {"page.htm", kPage}, {(Root() / "evil").string(), "evil"}}},
        {"not an archive", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring package = (Root() / ("bad" + std::to_string(++n) + ".pkg")).wstring();
        lxdtest::WriteBytes(fs::path(package).string(), c.entries.empty() ? "not a package" : lxdtest::RawZip(c.entries));
        LxdImportWebItem importer;
        std::unique_ptr<LxdUrlMediaDO> item(importer.PrepareItem(package, library_.get()));
        EXPECT_FALSE(item);
        EXPECT_FALSE(fs::exists(Work()));
        EXPECT_FALSE(fs::exists(Imports() / "evil"));
        EXPECT_FALSE(fs::exists(Root() / "evil"));
        EXPECT_EQ("library file", lxdtest::ReadBytes((DataFolder() / "x").string()));
    }
    LxdImportWebItem importer;
    std::wstring none = (Root() / "missing.pkg").wstring();
    EXPECT_FALSE(importer.PrepareItem(none, nullptr));
    EXPECT_TRUE(recorder_.Calls().empty());
}

} // namespace
} // namespace libtest
