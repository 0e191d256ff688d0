// URL items' saved copies over a real library and briefcase: preparing and failing a saving,
// unsaving, deleting and copying, with the collection updates each makes.
#include <filesystem>
#include <memory>

#include "LxdBriefCase.h"
#include "LxdUrlMediaDO.h"
#include "briefcase_tree.h"
#include "cases_fixture.h"
#include "collection_recorder.h"
#include "lib_objects_fixture.h"
#include "local_web_server.h"
#include "lxu/files.h"

namespace libtest {
namespace {

// Runs the life of a saved web page: an item is prepared, its page is fetched into a folder named
// after its id, and the folder goes again when the item is unsaved or deleted. SetUp opens a
// library with a briefcase, MakeCopy fakes a finished saving on disk, and Item builds an item
// bound to that library. Tests then check two results side by side, the files under the imports
// folder and the calls that reached the recorder. A saving needs PrepareForFreeze first, then
// FreezeUrl; CancelFreeze or UnfreezeURL turns the item back into a plain one.
class UrlItemCopy_ : public CasesTest {
protected:
    void SetUp() override {
        CasesTest::SetUp();
        MakeLibrary({});
        OpenWithCases();
    }

    fs::path Imports() const { return DataFolder() / "BinderImports"; }
    // A saved copy's folder with its page and a picture.
    fs::path MakeCopy(DWORD id) const {
        const fs::path folder = Imports() / std::to_string(id);
        WriteFile(folder / "Index.html", "<html><img src=\"Image1.gif\"></html>");
        // The length is given because the literal holds a zero byte: six characters of signature
        // plus two bytes make 8, while a plain C string would end after the sixth.
        WriteFile(folder / "Image1.gif", std::string("GIF89a\0\1", 8));
        return folder;
    }
    // An item of the library; id 0 for none.
    std::unique_ptr<LxdUrlMediaDO> Item(DWORD id, eDOType kind = LXD_DO_SAVED_URL_MEDIA,
                                        const std::wstring& url = L"http://example.org/") {
        auto item = std::make_unique<LxdUrlMediaDO>();
        item->Init(library_.get());
        item->SetURL(url);
        item->SetDOType(kind);
        if (id) {
            // The id object lives only to the end of this block, which is enough because SetID
            // stores a copy.
            LxdBinderID binderID(id);
            EXPECT_TRUE(item->SetID(&binderID));
        }
        return item;
    }
    // The expected entry for one item: this library's briefcase, a list with the single id, and
    // the action. Tests compare it as a whole with what was recorded.
    CollectionCall Call(DWORD id, eUpdateAction action) { return {library_->GetBriefCase(), {id}, action}; }

    // Collects over the whole test, so Clear() is called between phases where a comparison should
    // cover only the later calls.
    CollectionRecorder recorder_;
};

TEST_F(UrlItemCopy_, UnsavingRemovesTheItemsOwnFolderAndItsDocument) {
    const fs::path mine = MakeCopy(42), other = MakeCopy(43);
    auto item = Item(42);
    EXPECT_TRUE(item->UnfreezeURL(nullptr));
    EXPECT_FALSE(fs::exists(mine));
    EXPECT_TRUE(fs::exists(other / "Index.html"));
    EXPECT_EQ(LXD_DO_URL_MEDIA, item->GetDOType());
    EXPECT_EQ(std::vector<CollectionCall>{Call(42, LXD_UPD_DELETE)}, recorder_.Calls());

    recorder_.Clear();
    // The first call made the item a plain one, so a second has nothing to unsave and answers
    // false. Item 43 is refused for its kind alone: its folder exists and must survive.
    EXPECT_FALSE(item->UnfreezeURL(nullptr)) << "no longer saved";
    auto unsaved = Item(43, LXD_DO_URL_MEDIA);
    EXPECT_FALSE(unsaved->UnfreezeURL(library_.get()));
    EXPECT_TRUE(fs::exists(other / "Index.html"));
    EXPECT_TRUE(recorder_.Calls().empty());
}

TEST_F(UrlItemCopy_, NothingButTheFolderOfTheItemsOwnIdIsEverDeleted) {
    // Folders an item without a saved copy of its own might name: a local folder as its address,
    // the binder-imports folder itself, and a link out of the binder-imports folder.
    const fs::path local = Root() / "mine" / "BinderImports" / "7";
    WriteFile(local / "keep.txt", "kept");
    WriteFile(Imports() / "keep.txt", "kept");
    const fs::path outside = Root() / "outside";
    WriteFile(outside / "keep.txt", "kept");
    fs::create_directories(Imports());
    // The folder name for item 44 is valid, but it leads outside. Deleting through it would empty
    // a folder that does not belong to the library.
    fs::create_directory_symlink(outside, Imports() / "44");
    // An item not stored yet carries the id 0xFFFFFFFF, so its folder would be named 4294967295.
    // One is put there to show that this id is not taken for a real one.
    WriteFile(Imports() / std::to_string(0xFFFFFFFFu) / "keep.txt", "kept");

    struct Case {
        const char* what;
        DWORD id;
        std::wstring url;
        bool newID; // the id of an item not stored yet
    } const cases[] = {
        {"no id, a local folder as address", 0, local.wstring(), false},
        {"no id, the binder-imports folder as address", 0, Imports().wstring() + L"/", false},
        {"its folder a link out of the binder-imports folder", 44, L"http://a/", false},
        {"not stored yet", 0, L"http://a/", true},
    };
    // Each case goes through both ways of removal, unsaving and deletion. The second needs a fresh
    // item, since unsaving changes the kind of the first. UnfreezeURL still answers true here: the
    // item is unsaved even though no folder may be removed for it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = Item(c.id, LXD_DO_SAVED_URL_MEDIA, c.url);
        if (c.newID) item->GetID(nullptr, true);
        EXPECT_TRUE(item->UnfreezeURL(nullptr));
        auto deleted = Item(c.id, LXD_DO_SAVED_URL_MEDIA, c.url);
        if (c.newID) deleted->GetID(nullptr, true);
        deleted->AboutToDeleteDOFromDB();
    }
    for (const fs::path& kept : {local, Imports(), outside, Imports() / std::to_string(0xFFFFFFFFu)})
        EXPECT_TRUE(fs::exists(kept / "keep.txt")) << kept;
    EXPECT_TRUE(fs::is_symlink(Imports() / "44"));
}

TEST_F(UrlItemCopy_, DeletingASavedItemTakesItsSavedCopyWithIt) {
    const fs::path folder = MakeCopy(42);
    EXPECT_TRUE(Item(42)->AboutToDeleteDOFromDB());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(std::vector<CollectionCall>{Call(42, LXD_UPD_DELETE)}, recorder_.Calls());

    recorder_.Clear();
    const fs::path unsaved = MakeCopy(43);
    EXPECT_TRUE(Item(43, LXD_DO_URL_MEDIA)->AboutToDeleteDOFromDB());
    EXPECT_TRUE(fs::exists(unsaved / "Index.html"));
    // The missing folder is no error, and the collection is still told, so a document left behind
    // by the lost copy goes as well.
    EXPECT_TRUE(Item(45)->AboutToDeleteDOFromDB()) << "a saved item whose copy is gone already";
    EXPECT_EQ(std::vector<CollectionCall>{Call(45, LXD_UPD_DELETE)}, recorder_.Calls());
}

TEST_F(UrlItemCopy_, RemovingASavedNodeFromTheBriefcaseTreeRemovesItsCopy) {
    MakeBriefcase({{2, 1, 1, 1, 2, 0, 0, L"Web"}, {3, 2, 1, 0, 16, 0, 0, L"Kept", L"http://kept/"}});
    SetChildCounts(Briefcase(), {{1, 1}});
    // Opened again because SetUp opened the library before this briefcase table was written. Node
    // 3 is the first child of node 2.
    OpenWithCases();
    const fs::path folder = MakeCopy(3);
    {
        BriefcaseTree tree(*library_);
        ASSERT_TRUE(tree.Ready());
        EXPECT_TRUE(tree.Tree().DeleteChild(tree.Binder(), 1));
    }
    EXPECT_FALSE(fs::exists(folder));
    // An ASSERT, since the next lines index the first entry and would read past the end of an
    // empty list.
    ASSERT_EQ(1u, recorder_.Calls().size());
    EXPECT_EQ((std::vector<DWORD>{3}), recorder_.Calls()[0].ids);
    EXPECT_EQ(LXD_UPD_DELETE, recorder_.Calls()[0].action);
}

// Preparing changes the item's kind and name and makes the imports folder, but fetches nothing and
// leaves the collection alone. Cancelling puts the kind back and takes the name it is given, here
// the old one.
TEST_F(UrlItemCopy_, PreparingAndCancellingASavingSetKindAndName) {
    auto item = Item(5, LXD_DO_URL_MEDIA);
    std::wstring name = L"Saved news";
    ASSERT_FALSE(fs::exists(Imports()));
    EXPECT_TRUE(item->PrepareForFreeze(library_.get(), name));
    EXPECT_EQ(LXD_DO_SAVED_URL_MEDIA, item->GetDOType());
    EXPECT_EQ(L"Saved news", item->GetName(0, false));
    EXPECT_TRUE(fs::is_directory(Imports())) << "made when missing";
    name = L"News";
    EXPECT_TRUE(item->CancelFreeze(name));
    EXPECT_EQ(LXD_DO_URL_MEDIA, item->GetDOType());
    EXPECT_EQ(L"News", item->GetName(0, false));
    EXPECT_FALSE(item->PrepareForFreeze(nullptr, name)) << "no library";
    EXPECT_TRUE(recorder_.Calls().empty());
}

// Stands in as the progress callback where a saving must be refused before any transfer begins;
// being called at all fails the test.
bool NeverCalled(DWORD, DWORD, void*) {
    ADD_FAILURE() << "no transfer expected";
    return false;
}

// Counts the progress calls and answers false from call `stopAt` on (0: never).
struct Progress {
    int calls = 0;
    int stopAt = 0;
    // Static, so that it fits a plain function pointer; the object travels through the context
    // argument. With stopAt 2, call 1 gives 1 < 2 and answers true, call 2 answers false, which
    // asks the saving to stop.
    static bool Report(DWORD, DWORD, void* context) {
        auto* self = static_cast<Progress*>(context);
        ++self->calls;
        return self->stopAt == 0 || self->calls < self->stopAt;
    }
};

// Widens character by character, which is right for the plain ASCII addresses passed here but
// would not decode UTF-8.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

TEST_F(UrlItemCopy_, ASavingNeedsAStoredItem) {
    std::wstring name = L"x";
    for (bool newID : {false, true}) {
        SCOPED_TRACE(newID ? "not stored yet" : "no id");
        auto item = Item(0, LXD_DO_URL_MEDIA);
        if (newID) item->GetID(nullptr, true);
        ASSERT_TRUE(item->PrepareForFreeze(library_.get(), name));
        // Starts as true so that the check below proves FreezeUrl wrote the flag: a refusal is
        // reported as a failure, not as a cancellation.
        bool cancelled = true;
        EXPECT_FALSE(item->FreezeUrl(NeverCalled, nullptr, &cancelled, nullptr));
        EXPECT_FALSE(cancelled);
    }
    // Preparing made the imports folder itself; being empty shows that no folder was made for a
    // missing or provisional id.
    EXPECT_TRUE(fs::is_empty(Imports()));
    EXPECT_TRUE(recorder_.Calls().empty());
}

// A saving that failed never reached the collection, so the item remembers that and its removal
// deletes files without reporting a document. The steps follow this mark as it is set by a
// failure, cleared by a removal, set again, and cleared by taking over another copy.
TEST_F(UrlItemCopy_, AFailedSavingSkipsOnlyItsOwnRemovalInTheCollection) {
    testweb::BypassProxiesForLoopback();
    testweb::LocalWebServer server;
    server.Serve("/", "missing", "text/html", 404);
    ASSERT_TRUE(server.Start());
    auto failed = Item(5, LXD_DO_URL_MEDIA, Wide(server.Url("/")));
    std::wstring name = L"Gone";
    ASSERT_TRUE(failed->PrepareForFreeze(library_.get(), name));
    bool cancelled = true;
    EXPECT_FALSE(failed->FreezeUrl(nullptr, nullptr, &cancelled, library_.get()));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(LXD_DO_SAVED_URL_MEDIA, failed->GetDOType()) << "until the caller cancels";
    EXPECT_TRUE(recorder_.Calls().empty());

    // Another item's removal still deletes its document; the failed item's own does not.
    MakeCopy(6);
    EXPECT_TRUE(Item(6)->UnfreezeURL(nullptr));
    EXPECT_EQ(std::vector<CollectionCall>{Call(6, LXD_UPD_DELETE)}, recorder_.Calls());
    WriteFile(Imports() / "5" / "partial.gif", "GIF");
    // The count stays at 1, the entry for item 6: the folder is deleted, but nothing is reported
    // for item 5.
    EXPECT_TRUE(failed->UnfreezeURL(nullptr));
    EXPECT_FALSE(fs::exists(Imports() / "5")) << "the partial copy goes";
    EXPECT_EQ(1u, recorder_.Calls().size());
    // Once removed, the item is an ordinary one again: its next removal updates the collection.
    MakeCopy(5);
    // The removal above made the item plain, and a plain item would be refused, so the kind is set
    // back by hand.
    failed->SetDOType(LXD_DO_SAVED_URL_MEDIA);
    EXPECT_TRUE(failed->UnfreezeURL(nullptr));
    EXPECT_EQ(Call(5, LXD_UPD_DELETE), recorder_.Calls().back());

    // A failed item that takes over another item's copy is in the collection again.
    ASSERT_TRUE(failed->PrepareForFreeze(library_.get(), name));
    EXPECT_FALSE(failed->FreezeUrl(nullptr, nullptr, &cancelled, nullptr));
    MakeCopy(6);
    EXPECT_TRUE(failed->CopyBinderImport(Item(6).get()));
    // Drops the earlier entries, the one for the copy just made included, so that the removal's
    // entry stands alone.
    recorder_.Clear();
    EXPECT_TRUE(failed->UnfreezeURL(nullptr));
    EXPECT_EQ(std::vector<CollectionCall>{Call(5, LXD_UPD_DELETE)}, recorder_.Calls());
}

TEST_F(UrlItemCopy_, CopyingASavedCopyFillsTheItemsOwnFolder) {
    const fs::path source = MakeCopy(7);
    // Source and target are told apart by their ids only: files go from folder 7 to folder 8, and
    // the collection gets an addition for the target.
    auto from = Item(7), to = Item(8);
    EXPECT_TRUE(to->CopyBinderImport(from.get()));
    for (const char* file : {"Index.html", "Image1.gif"})
        EXPECT_TRUE(FilesHaveSameContent((source / file).wstring(), (Imports() / "8" / file).wstring())) << file;
    EXPECT_TRUE(fs::exists(source / "Index.html")) << "the source keeps its copy";
    EXPECT_EQ(std::vector<CollectionCall>{Call(8, LXD_UPD_ADD)}, recorder_.Calls());

    recorder_.Clear();
    struct Case {
        const char* what;
        DWORD from, to;
    } const cases[] = {
        {"the source has no id", 0, 9},
        {"the target has no id", 7, 0},
        {"the source has no saved copy", 10, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = Item(c.from), b = Item(c.to);
        EXPECT_FALSE(b->CopyBinderImport(a.get()));
    }
    EXPECT_FALSE(Item(9)->CopyBinderImport(nullptr));
    // Two refused cases and the null source aim at item 9, so its folder must not hold a page
    // afterwards.
    EXPECT_FALSE(fs::exists(Imports() / "9" / "Index.html"));
    EXPECT_TRUE(recorder_.Calls().empty());
}

TEST_F(UrlItemCopy_, ASavedPageLivesInTheItemsFolderAndTheCollectionUntilUnsaved) {
    testweb::LocalWebServer server;
    // The title and the picture's name both change on the way: the page gets the item's name,
    // escaped as HTML, and pic.gif is stored as Image1.gif.
    server.Serve("/", "<html><head><title>Old</title></head><body><img src=\"pic.gif\">News</body></html>");
    server.Serve("/pic.gif", "GIF89a", "image/gif");
    ASSERT_TRUE(server.Start());
    auto item = Item(12, LXD_DO_URL_MEDIA, Wide(server.Url("/")));
    std::wstring name = L"Fish & Chips";
    ASSERT_TRUE(item->PrepareForFreeze(library_.get(), name));
    Progress progress;
    bool cancelled = true;
    EXPECT_TRUE(item->FreezeUrl(Progress::Report, &progress, &cancelled, nullptr));
    EXPECT_FALSE(cancelled);
    EXPECT_GT(progress.calls, 0);
    const fs::path folder = Imports() / "12";
    const std::string page = objtest::ReadFile(folder / "Index.html");
    EXPECT_NE(std::string::npos, page.find("<title>Fish &amp; Chips</title>")) << "the item's name as the title";
    EXPECT_EQ("GIF89a", objtest::ReadFile(folder / "Image1.gif"));
    // The path is normalized first, so a redundant separator or dot in the item's answer does not
    // count as a difference.
    EXPECT_EQ((folder / "Index.html").wstring(), fs::path(item->GetURL(false, true)).lexically_normal().wstring());
    EXPECT_EQ(std::vector<CollectionCall>{Call(12, LXD_UPD_ADD)}, recorder_.Calls());

    EXPECT_TRUE(item->UnfreezeURL(nullptr));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ((std::vector<CollectionCall>{Call(12, LXD_UPD_ADD), Call(12, LXD_UPD_DELETE)}), recorder_.Calls());
}

TEST_F(UrlItemCopy_, ACancelledSavingLeavesASavedItemWithoutPageOrDocument) {
    testweb::LocalWebServer server;
    // The body is 64 KiB so that the transfer lasts long enough for a second progress call, the
    // one that answers false. A page finished after one call would not be cancelled.
    server.Serve("/", "<html><body>" + std::string(64 * 1024, 'x') + "</body></html>");
    ASSERT_TRUE(server.Start());
    auto item = Item(13, LXD_DO_URL_MEDIA, Wide(server.Url("/")));
    std::wstring name = L"Long";
    ASSERT_TRUE(item->PrepareForFreeze(library_.get(), name));
    Progress progress{0, 2};
    bool cancelled = false;
    EXPECT_FALSE(item->FreezeUrl(Progress::Report, &progress, &cancelled, nullptr));
    EXPECT_TRUE(cancelled);
    // Cancelling the transfer does not restore the kind; as after a failure, that is left to the
    // caller, through CancelFreeze or UnfreezeURL.
    EXPECT_EQ(LXD_DO_SAVED_URL_MEDIA, item->GetDOType());
    EXPECT_FALSE(fs::exists(Imports() / "13" / "Index.html"));
    EXPECT_EQ(std::string::npos, objtest::Listing(Imports() / "13").find(".part"));
    EXPECT_TRUE(recorder_.Calls().empty());
    // Removing what the cancelled saving left touches the folder alone.
    EXPECT_TRUE(item->UnfreezeURL(nullptr));
    EXPECT_FALSE(fs::exists(Imports() / "13"));
    EXPECT_TRUE(recorder_.Calls().empty());
}

} // namespace
} // namespace libtest
