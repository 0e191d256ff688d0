// Collection folders: what creating makes and where, what opening accepts, a folder that cannot
// be written, and one store shared by every collection on a folder.
#include <gtest/gtest.h>
#include <lxu/config.h>
#include <sys/stat.h>
#include <xapian.h>

#include <fstream>
#include <set>
#include <sstream>

#include "memory_gateway.h"

namespace {

namespace fs = std::filesystem;
using fttest::Engine;
using fttest::MemoryBook;

// Gives the paths below the folder, relative to it, at every depth. Two listings are equal when
// the same names exist; what the files hold is not compared.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.insert(fs::relative(e.path(), folder).string());
    return names;
}

// Reads the bytes unchanged, so line ends count when two files are compared. A file that cannot be
// opened gives empty text, just as an empty one does.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FullTextCollection, RefusedFoldersLeaveNothingBehind) {
    Engine engine;
    MemoryBook book;
    const VdkHandle session = engine.OpenSession();
    const fs::path root = engine.temp.path();
    fs::create_directories(root / "plain");
    fs::create_directories(root / "other");
    // Taken after the session is open and the two folders are made, so the comparison at the end
    // sees only what the refused calls would have added.
    const std::set<std::string> before = Listing(root);

    struct Case {
        // The folder is passed as spelled. "plain/../escaped" would resolve to a name directly
        // under the root, whose parent exists, so it is the ".." in it that is refused. "plain/.."
        // names an existing folder and is still a bad argument, not a missing one.
        std::string folder;
        // A plain int, so that the last row can pass 12: the parent of "new" exists, which leaves
        // the mode as the reason for refusal.
        int mode;
        VdkStatus status;
    };
    const std::vector<Case> cases{
        {"relative/book", VDK_CREATE, VDK_BAD_ARGUMENT},
        {"", VDK_CREATE, VDK_BAD_ARGUMENT},
        {(root / "plain" / ".." / "escaped").string(), VDK_CREATE, VDK_BAD_ARGUMENT},
        {(root / "plain" / "..").string(), VDK_OPEN_EXISTING, VDK_BAD_ARGUMENT},
        {(root / "missing" / "book").string(), VDK_CREATE, VDK_NOT_FOUND}, // the parent is not made
        {(root / "missing").string(), VDK_OPEN_EXISTING, VDK_NOT_FOUND},
        {(root / "plain").string(), VDK_OPEN_EXISTING, VDK_NOT_FOUND},     // a folder without an index
        {(root / "new").string(), 12, VDK_BAD_ARGUMENT},
    };
    for (const Case& c : cases) {
        // Starts at a value other than 0, so the check below passes only if the refused call
        // resets the handle.
        VdkHandle collection = 77;
        EXPECT_EQ(engine.Open(session, c.folder, c.mode, &book, collection), c.status) << c.folder << " " << c.mode;
        EXPECT_EQ(collection, 0u);
    }
    VdkHandle collection = 0;
    EXPECT_EQ(engine.api.VdkOpenCollection(session, &collection, nullptr), VDK_BAD_ARGUMENT);
    // The parameters are null here too, yet the answer is the bad handle: the session is checked
    // before the arguments.
    EXPECT_EQ(engine.api.VdkOpenCollection(0, &collection, nullptr), VDK_BAD_HANDLE);
    // One comparison covers all the refusals above, at every depth below the root.
    EXPECT_EQ(Listing(root), before);
}

TEST(FullTextCollection, CreatingMakesTheIndexAndTheStyleInsideTheFolder) {
    Engine engine;
    MemoryBook book;
    const VdkHandle session = engine.OpenSession();
    const fs::path root = engine.temp.path();

    // Without a style folder: the default style file.
    VdkHandle first = 0;
    ASSERT_EQ(engine.Open(session, root / "first", VDK_CREATE, &book, first), VDK_OK);
    EXPECT_EQ(ReadAll(root / "first" / "Style" / "Style.zon"), ReadAll(lxu::ConfigFile("Style.zon")));
    EXPECT_TRUE(fs::is_directory(root / "first" / "index"));
    // Two unreadable files would compare equal above, so finding the zones here also proves that
    // the default style was really read.
    const std::string style = ReadAll(lxu::ConfigFile("Style.zon"));
    for (const char* zone : {"element: media", "element: allmedia", "element: st"})
        EXPECT_NE(style.find(zone), std::string::npos) << zone;

    // With one: its regular files, not its folders or links.
    const fs::path styles = root / "VerityStyles";
    fs::create_directories(styles / "nested");
    // This text lacks the default's "element: st" and has CRLF line ends, so the byte comparison
    // below tells a copy of this file from the default style and from a copy with changed line
    // ends.
    std::ofstream(styles / "Style.zon") << "\telement: media\r\n\telement: allmedia\r\n\telement: chapter\r\n";
    std::ofstream(styles / "style.ufl") << "x";
    std::ofstream(styles / "nested" / "deep.txt") << "y";
    // The link points at a real regular file, so a copy that followed links would leave a
    // linked.zon in the new folder.
    fs::create_symlink(root / "first" / "Style" / "Style.zon", styles / "linked.zon");
    VdkHandle second = 0;
    ASSERT_EQ(engine.Open(session, root / "second", VDK_CREATE, &book, second, styles.c_str()), VDK_OK);
    // The listing goes into subfolders, so a copied nested/deep.txt would show up as well.
    EXPECT_EQ(Listing(root / "second" / "Style"), (std::set<std::string>{"Style.zon", "style.ufl"}));
    EXPECT_EQ(ReadAll(root / "second" / "Style" / "Style.zon"), ReadAll(styles / "Style.zon"));

    // Creating over an existing collection is refused and leaves it alone.
    VdkHandle again = 0;
    // Any negative status will do. No style folder is passed this time, and style.ufl, which came
    // from the first creation, has to be there afterwards.
    EXPECT_LT(engine.Open(session, root / "second", VDK_CREATE, &book, again), 0);
    EXPECT_EQ(Listing(root / "second" / "Style"), (std::set<std::string>{"Style.zon", "style.ufl"}));
    // Everything created lies inside the two folders.
    std::set<std::string> top;
    // Looks at the top level only; the contents of the two collections were checked above.
    for (const auto& e : fs::directory_iterator(root)) top.insert(e.path().filename().string());
    EXPECT_EQ(top, (std::set<std::string>{"Verity", "VerityStyles", "first", "second"}));
}

TEST(FullTextCollection, FolderThatCannotBeWrittenOpensForReadingOnly) {
    Engine engine;
    MemoryBook book;
    book.documents["k1"] = {"One", "1", "disc words"};
    const fs::path folder = engine.temp.path() / "dvd";
    {
        // A separate engine fills the folder and is gone at the end of the block, before the write
        // permission is taken away. The engine under test therefore meets a finished index that it
        // did not make itself.
        Engine writer;
        const VdkHandle c = writer.Collection(writer.OpenSession(), folder, VDK_CREATE, &book);
        ASSERT_EQ(writer.Submit(c, VDK_INSERT, {"k1"}), VDK_OK);
        ASSERT_EQ(writer.ServiceUntilIdle(writer.ContextOf(c)), VDK_IDLE);
    }
    ::chmod(folder.c_str(), 0555);
    const VdkHandle collection = engine.Collection(engine.OpenSession(), folder, VDK_OPEN_EXISTING, &book);
    const VdkHandle context = engine.ContextOf(collection);
    // From here to the last line the checks are EXPECT, not ASSERT: a failed ASSERT would return
    // before the folder gets its write permission back, and without that its entries cannot be
    // removed.
    EXPECT_EQ(engine.Find(context, collection, "disc"), std::vector<std::string>{"k1"});
    EXPECT_LT(engine.Submit(collection, VDK_INSERT, {"k1"}), 0);
    EXPECT_LT(engine.Submit(collection, VDK_DELETE, {"k1"}), 0);
    // Idle at the first call shows that the two refused submissions left nothing in the queue.
    EXPECT_EQ(engine.api.VdkServiceSession(context), VDK_IDLE);
    EXPECT_EQ(engine.Find(context, collection, "disc"), std::vector<std::string>{"k1"});
    ::chmod(folder.c_str(), 0755);
}

TEST(FullTextCollection, CollectionsOnOneFolderShareOneStore) {
    Engine engine;
    MemoryBook book;
    book.documents["k1"] = {"One", "1", "shared words"};
    book.documents["k2"] = {"Two", "2", "shared text"};
    const fs::path folder = engine.temp.path() / "book";
    const VdkHandle a = engine.Collection(engine.OpenSession(), folder, VDK_CREATE, &book);
    // The same folder named another way, from another session.
    const VdkHandle b = engine.Collection(engine.OpenSession(), engine.temp.path() / "." / "book/", VDK_OPEN_EXISTING, &book);
    // Each collection has its own context and so its own queue, although the store below them is
    // one.
    const VdkHandle ca = engine.ContextOf(a), cb = engine.ContextOf(b);

    // Both may submit while the other's work waits: they write through one writer.
    ASSERT_EQ(engine.Submit(a, VDK_INSERT, {"k1"}), VDK_OK);
    // With a writer of its own, b would meet the lock that a's waiting insertion holds, and this
    // submission would fail.
    ASSERT_EQ(engine.Submit(b, VDK_INSERT, {"k2"}), VDK_OK);
    EXPECT_EQ(engine.ServiceUntilIdle(ca), VDK_IDLE);
    // Only a's queue has been worked off, so k2 is still missing, while b's context already sees
    // what a committed.
    EXPECT_EQ(engine.Find(cb, b, "shared"), std::vector<std::string>{"k1"}) << "a's work is committed";
    EXPECT_EQ(engine.ServiceUntilIdle(cb), VDK_IDLE);
    EXPECT_EQ(engine.Find(ca, a, "shared"), (std::vector<std::string>{"k1", "k2"}));
    // Opening a writer throws while another one holds the lock. The temporary is destroyed at the
    // end of the statement, which frees the lock again.
    EXPECT_NO_THROW(Xapian::WritableDatabase((folder / "index").string(), Xapian::DB_OPEN));
}

TEST(FullTextCollection, ClosingACollectionWithWorkWaitingLetsTheWriterGo) {
    Engine engine;
    MemoryBook book;
    book.documents["k1"] = {"One", "1", "words"};
    const fs::path folder = engine.temp.path() / "book";
    const VdkHandle session = engine.OpenSession();
    VdkHandle collection = 0;
    ASSERT_EQ(engine.Open(session, folder, VDK_CREATE, &book, collection), VDK_OK);
    const VdkHandle context = engine.ContextOf(collection);
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"k1"}), VDK_OK);
    ASSERT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    VdkHandle search = 0;
    // The search handle is kept open on purpose: it is read again after the collection is closed.
    ASSERT_EQ(engine.Find(context, collection, "words", "TITLE asc", -1, nullptr, &search).size(), 1u);
    // This deletion is not worked off before the close, so a writer is open and work is waiting at
    // that moment.
    ASSERT_EQ(engine.Submit(collection, VDK_DELETE, {"k1"}), VDK_OK);

    // The context and the search still hold the collection; its writer goes all the same.
    ASSERT_EQ(engine.api.VdkCloseCollection(collection), VDK_OK);
    // The handle is dead after the first close, even though the context made from it goes on
    // working below.
    EXPECT_EQ(engine.api.VdkCloseCollection(collection), VDK_BAD_HANDLE);
    EXPECT_NO_THROW(Xapian::WritableDatabase((folder / "index").string(), Xapian::DB_OPEN));
    EXPECT_EQ(engine.api.VdkServiceSession(context), VDK_IDLE) << "what waited was dropped";
    std::uint32_t docId = 0;
    std::uint8_t score = 0;
    ASSERT_EQ(engine.api.VdkGetResult(search, 0, &docId, &score), VDK_OK);
    // The result of the old search still leads to its key through the context. The document is
    // there to be found because the waiting deletion was never carried out.
    EXPECT_EQ(engine.KeyOf(context, docId), "k1");
    engine.api.VdkFreeSearch(search);
}

} // namespace
