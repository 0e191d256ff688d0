// The native article object: what it starts with, how it binds to a record of its book's tree,
// and that its copies (copy, assignment, clone) own what they hold.
#include <gtest/gtest.h>

#include "LxdFactoryKinds.h"
#include "LxdLQMediaDO.h"
#include "LxdMediaDBDO.h"
#include "book_fixture.h"
#include "tests/objects/tree_fixture.h"

namespace {

using libtest::BookTest;

// Book 3 "B3" with a tree of a root, a chapter and a picture (media type 1, media-database id
// 77) hanging under the chapter.
class ArticleObjectTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddBook({3, L"B3", L"333", L"Classic", false});
        auto tree = treetest::CreateTreeTable((BookFolder(L"B3") / "tree").wstring());
        // After the name, the last two values of the picture's row are its media type and
        // media-database id, which the binding test reads back as 1 and 77.
        treetest::AddNodes(*tree, {{1, 0, L"Root"}, {2, 1, L"Chapter"}, {5, 2, L"Picture", 0, 1, 77}});
        tree->FlushFile();
        // The table is flushed and closed before the book is opened, so the book finds a finished
        // tree on disk.
        tree.reset();
        book_ = Open(3);
        ASSERT_NE(nullptr, book_);
    }
    void TearDown() override {
        // The book was opened through the base fixture, so it is released before that fixture is
        // torn down.
        book_.reset();
        BookTest::TearDown();
    }
    std::unique_ptr<LxdBook> book_;
};

// Turns a missing id into 0. The records used here have ids above 0, so 0 can only mean that the
// object is bound to none.
DWORD IdOf(LxdLQMediaDO& object) {
    LxdDOID* id = object.GetID(nullptr, false);
    return id ? id->GetID() : 0;
}

// Puts a value into every member a copy takes over and every member it must not.
void Fill(LxdLQMediaDO& object, LxdLQMediaState& s) {
    // The values differ from the constructed defaults, so both a member that fails to copy and one
    // that wrongly does will show: the version is 7 against 0, the toolbar flag false against
    // true. ExpectCopiedState repeats these values as literals, so the two functions must be
    // changed together.
    s.updateVersion = 7;
    s.htmlLevel = 3;
    s.bookID = std::make_unique<LxdBookID>(3);
    s.mediaType = 9;
    s.localMediaType = 4;
    s.mediaFormat = 10;
    s.secondMediaFormat = 16;
    s.currentID = 5;
    s.moType = static_cast<eMOType>(2);
    // Set apart from mediaDBID on purpose: a copy keeps 77 but starts again with 0 here.
    s.lookedUpMediaDBID = 55;
    s.mediaDBID = 77;
    s.author = std::make_unique<std::wstring>(L"A");
    s.copyrightDate = std::make_unique<std::wstring>(L"1999");
    s.copyrightOwner = std::make_unique<std::wstring>(L"O");
    s.language = 2;
    s.highlight = true;
    s.fullScreen = true;
    s.fullScreenToolbar = false;
    s.firstMediaOnInternet = true;
    s.secondMediaOnInternet = true;
    s.outputFolder = L"/out/";
    s.mediaDBObject = std::make_unique<LxdMediaDBDO>();
    s.mediaDBObject->SetName(L"first");
    s.fileCount = L"12";
    std::wstring version = L"v2";
    // The setter stores the text and also raises updateVersionSet. A copy treats the two
    // differently, so both need a value.
    object.SetUpdateVersionNumber(version);
    s.onLoadScript = L"go()";
    s.level = 4;
    s.embeddedMediaCounter = 3;
    s.fromMediaDB = true;
    s.secondFromMediaDB = true;
    s.internetAvailable = false;
    s.secondaryName = std::make_unique<std::wstring>(L"Parent");
    s.secondaryHtmlName = std::make_unique<std::wstring>(L"<B>Parent</B>");
    s.diskPromptShown = true;
    std::wstring anchor = L"a5";
    object.SetHyperData(anchor);
    // This clears diskPromptAllowed, which is true in a new object.
    object.SetSwapDisplay(false);
    s.caption = L"cap";
    s.embedding = true;
    s.internetFallback = false;
}

// The object a test changes through the state it is given.
class Article : public LxdLQMediaDO {
public:
    using LxdLQMediaDO::LxdLQMediaDO;
    // GetState hands out a const reference; the tests need a writable one to fill and alter single
    // members.
    LxdLQMediaState& State() { return m_lq; }
};

// The state a copy of a filled object must have: what is copied, and the rest as constructed.
void ExpectCopiedState(const LxdLQMediaState& c, const LxdLQMediaState& original) {
    // The checks are of three kinds: plain values equal those from Fill, owned members are equal
    // but live at another address, and members tied to one page or session are back at their
    // defaults. The helper returns void because the ASSERT macros require it.
    EXPECT_EQ(7, c.updateVersion);
    EXPECT_EQ(3, c.htmlLevel);
    ASSERT_NE(nullptr, c.bookID);
    // Equal content alone would not reveal a shared pointer, so the address is compared too.
    EXPECT_NE(original.bookID.get(), c.bookID.get());
    EXPECT_EQ(3u, c.bookID->GetID());
    EXPECT_EQ(9, c.mediaType);
    EXPECT_EQ(4u, c.localMediaType);
    EXPECT_EQ(10, c.mediaFormat);
    EXPECT_EQ(16, c.secondMediaFormat);
    EXPECT_EQ(5u, c.currentID);
    EXPECT_EQ(2, c.moType);
    // The looked-up id is dropped while the record's own media-database id on the next line is
    // kept.
    EXPECT_EQ(0u, c.lookedUpMediaDBID);
    EXPECT_EQ(77u, c.mediaDBID);
    ASSERT_NE(nullptr, c.author);
    EXPECT_NE(original.author.get(), c.author.get());
    EXPECT_EQ(L"A", *c.author);
    ASSERT_NE(nullptr, c.copyrightDate);
    EXPECT_EQ(L"1999", *c.copyrightDate);
    ASSERT_NE(nullptr, c.copyrightOwner);
    EXPECT_EQ(L"O", *c.copyrightOwner);
    EXPECT_EQ(2u, c.language);
    EXPECT_TRUE(c.highlight);
    EXPECT_FALSE(c.fullScreen);
    EXPECT_TRUE(c.fullScreenToolbar);
    EXPECT_TRUE(c.firstMediaOnInternet);
    EXPECT_TRUE(c.secondMediaOnInternet);
    EXPECT_EQ(L"", c.outputFolder);
    ASSERT_NE(nullptr, c.mediaDBObject);
    EXPECT_NE(original.mediaDBObject.get(), c.mediaDBObject.get());
    EXPECT_EQ(L"first", c.mediaDBObject->GetName(0));
    EXPECT_EQ(nullptr, c.secondMediaDBObject);
    EXPECT_EQ(L"", c.fileCount);
    EXPECT_EQ(L"", c.updateVersionText);
    // The flag is copied although its text is not, so a copy can report a set version whose text
    // is empty.
    EXPECT_TRUE(c.updateVersionSet);
    EXPECT_EQ(L"", c.onLoadScript);
    EXPECT_EQ(4, c.level);
    EXPECT_EQ(3, c.embeddedMediaCounter);
    // Both origin flags fall back to false even though the media-database object itself was
    // copied.
    EXPECT_FALSE(c.fromMediaDB);
    EXPECT_FALSE(c.secondFromMediaDB);
    EXPECT_TRUE(c.internetAvailable);
    ASSERT_NE(nullptr, c.secondaryName);
    EXPECT_NE(original.secondaryName.get(), c.secondaryName.get());
    EXPECT_EQ(L"Parent", *c.secondaryName);
    ASSERT_NE(nullptr, c.secondaryHtmlName);
    EXPECT_EQ(L"<B>Parent</B>", *c.secondaryHtmlName);
    EXPECT_FALSE(c.diskPromptShown);
    EXPECT_EQ(L"", c.hyperData);
    EXPECT_TRUE(c.diskPromptAllowed);
    EXPECT_EQ(L"", c.caption);
    EXPECT_FALSE(c.embedding);
    EXPECT_TRUE(c.internetFallback);
    // A copy starts without tables or preferences and has to obtain its own.
    for (const auto& table : c.tables) EXPECT_EQ(nullptr, table);
    EXPECT_EQ(nullptr, c.userPrefs);
}

TEST(ArticleObject, ANewObjectStartsWithTheDefaultsOfItsRecordAndPage) {
    LxdLQMediaDO object;
    const LxdLQMediaState& s = object.GetState();
    EXPECT_EQ(LXD_DO_LQMEDIA, object.GetDOType());
    // Supplier type 5 is the starting value; it can be changed later through SetDSType.
    EXPECT_EQ(5, object.GetDSType());
    EXPECT_EQ(nullptr, object.GetID(nullptr, false));
    EXPECT_EQ(0, s.updateVersion);
    EXPECT_EQ(1, s.htmlLevel);
    EXPECT_EQ(nullptr, s.bookID);
    EXPECT_EQ(0, s.mediaType + s.mediaFormat + s.secondMediaFormat + s.level);
    EXPECT_EQ(0u, s.localMediaType + s.currentID + s.lookedUpMediaDBID + s.mediaDBID + s.language);
    EXPECT_EQ(0, s.moType);
    EXPECT_EQ(nullptr, s.author);
    EXPECT_EQ(nullptr, s.secondaryName);
    EXPECT_EQ(nullptr, s.mediaDBObject);
    EXPECT_EQ(nullptr, s.templatePrefs);
    // The counter starts at 1, like the HTML level and unlike the other numbers, which start at 0.
    EXPECT_EQ(1, s.embeddedMediaCounter);
    // A table lets the loop name the flag that failed. Four of them start true: the toolbar,
    // Internet available, disk prompt allowed and Internet fallback.
    struct Flag {
        const char* name;
        bool value, expected;
    } const flags[] = {
        {"highlight", s.highlight, false},
        {"full screen", s.fullScreen, false},
        {"full-screen toolbar", s.fullScreenToolbar, true},
        {"first media on the Internet", s.firstMediaOnInternet, false},
        {"second media on the Internet", s.secondMediaOnInternet, false},
        {"update version set", s.updateVersionSet, false},
        {"from the media database", s.fromMediaDB, false},
        {"second from the media database", s.secondFromMediaDB, false},
        {"Internet available", s.internetAvailable, true},
        {"disk prompt shown", s.diskPromptShown, false},
        {"disk prompt allowed", s.diskPromptAllowed, true},
        {"embedding", s.embedding, false},
        {"Internet fallback", s.internetFallback, true},
    };
    for (const Flag& f : flags) EXPECT_EQ(f.expected, f.value) << f.name;
}

TEST(ArticleObject, TheAccessorsKeepWhatTheyAreGiven) {
    LxdLQMediaDO object;
    object.SetUpdateVersion(12);
    std::wstring version = L"3.1", anchor = L"lq5";
    object.SetUpdateVersionNumber(version);
    object.SetHyperData(anchor);
    object.SetSwapDisplay(false);
    EXPECT_EQ(12, object.GetUpdateVersion());
    EXPECT_EQ(L"3.1", object.GetState().updateVersionText);
    EXPECT_TRUE(object.GetState().updateVersionSet);
    EXPECT_EQ(L"lq5", object.GetState().hyperData);
    // SetSwapDisplay has no member of its own name to check; its argument ends up in
    // diskPromptAllowed.
    EXPECT_FALSE(object.GetState().diskPromptAllowed);
}

// The number after the colon becomes the id straight from the text. No tree is consulted, so such
// an object can carry an id that no record backs.
TEST(ArticleObject, ALinkTextGivesTheIdWithoutABook) {
    LxdLQMediaDO object(std::wstring(L"lq:1234"));
    EXPECT_EQ(1234u, IdOf(object));
    EXPECT_EQ(LXD_DO_LQMEDIA, object.GetDOType());
    EXPECT_EQ(nullptr, object.GetLibrary());
}

// Binding looks the id up in the tree and fills name, parent, media type and book id from the
// record it finds. Id 42 has no record, so the object ends up with no id, name or book id instead
// of a half-bound state.
TEST_F(ArticleObjectTest, AnObjectOfABookHasAnIdOnlyWhenItsTreeHoldsTheRecord) {
    LxdLQMediaDO picture(*book_, LxdLocalMOID(5));
    EXPECT_EQ(5u, IdOf(picture));
    EXPECT_EQ(L"Picture", picture.GetName(0));
    const LxdLQMediaState& s = picture.GetState();
    EXPECT_EQ(1, s.mediaType);
    EXPECT_EQ(77u, s.mediaDBID);
    EXPECT_EQ(1, s.htmlLevel) << "a tree without HTMLLEVEL keeps the default";
    ASSERT_NE(nullptr, s.bookID);
    EXPECT_EQ(3u, s.bookID->GetID());
    ASSERT_NE(nullptr, picture.GetParentID());
    EXPECT_EQ(2u, picture.GetParentID()->GetID());

    LxdLQMediaDO missing(*book_, LxdLocalMOID(42));
    EXPECT_EQ(nullptr, missing.GetID(nullptr, false)) << "the base's copy of the id is not kept";
    EXPECT_EQ(L"", missing.GetName(0));
    EXPECT_EQ(nullptr, missing.GetState().bookID);
    // The numeric accessor answers 0 when there is no id object, so callers may use it without
    // checking for null first.
    EXPECT_EQ(0u, missing.GetIDasDWORD());
}

TEST_F(ArticleObjectTest, ABookWithoutATreeGivesAnObjectWithoutAnId) {
    // The book is registered but no tree is written into its folder. The constructor has to cope
    // with the absent table and leave the object without an id.
    AddBook({4, L"B4", L"444", L"Classic", false});
    std::unique_ptr<LxdBook> bare = Open(4);
    LxdLQMediaDO object(*bare, LxdLocalMOID(1));
    EXPECT_EQ(nullptr, object.GetID(nullptr, false));
}

// Copy constructor, assignment and clone are held to the same expected state, so a new member has
// to be handled alike in all three.
TEST_F(ArticleObjectTest, CopiesTakeTheRecordAndOwnTheirMembers) {
    Article original(*book_, LxdLocalMOID(5));
    // Fill runs after the record was loaded and overrides what it read, such as media type 1,
    // which becomes 9. It leaves the id and name alone, so the 5 and "Picture" checked in the
    // copies come from the tree.
    Fill(original, original.State());

    Article copied(original);
    ExpectCopiedState(copied.GetState(), original.GetState());
    EXPECT_EQ(5u, IdOf(copied));
    EXPECT_EQ(L"Picture", copied.GetName(0));

    Article assigned;
    // The target starts with values of its own, so the assignment must also reset members it does
    // not copy and replace the author it already owns. A fresh target could not show a leftover
    // folder.
    assigned.State().outputFolder = L"/elsewhere/";
    assigned.State().author = std::make_unique<std::wstring>(L"old");
    assigned = original;
    ExpectCopiedState(assigned.GetState(), original.GetState());
    EXPECT_EQ(5u, IdOf(assigned));

    // clone returns a raw pointer that the caller owns.
    std::unique_ptr<LxdLQMediaDO> cloned(original.clone());
    ASSERT_NE(nullptr, cloned);
    ExpectCopiedState(cloned->GetState(), original.GetState());
    EXPECT_EQ(LXD_DO_LQMEDIA, cloned->GetDOType());

    // Changing a copy leaves the original alone.
    *copied.State().author = L"changed";
    copied.State().mediaDBObject->SetName(L"other");
    *assigned.State().secondaryName = L"changed";
    // Releasing the copy's book id would leave the original with a dangling pointer if the two
    // shared it; the checks below read the original's to prove they do not.
    copied.State().bookID.reset();
    EXPECT_EQ(L"A", *original.State().author);
    EXPECT_EQ(L"first", original.State().mediaDBObject->GetName(0));
    EXPECT_EQ(L"Parent", *original.State().secondaryName);
    ASSERT_NE(nullptr, original.State().bookID);
    EXPECT_EQ(3u, original.State().bookID->GetID());
    // And the original's fields change on their own.
    original.State().outputFolder = L"/new/";
    // The folder is compared after the original changed: the copy began with an empty one and
    // keeps it.
    EXPECT_EQ(L"", copied.GetState().outputFolder);
}

// Copying an owned member means duplicating what it points to, so each one needs a null check
// first. An object that was never bound or filled has null in all of those checked here.
TEST(ArticleObject, NullOwnedMembersStayNullInACopy) {
    LxdLQMediaDO empty;
    std::unique_ptr<LxdLQMediaDO> cloned(empty.clone());
    const LxdLQMediaState& s = cloned->GetState();
    EXPECT_EQ(nullptr, s.bookID);
    EXPECT_EQ(nullptr, s.author);
    EXPECT_EQ(nullptr, s.copyrightDate);
    EXPECT_EQ(nullptr, s.copyrightOwner);
    EXPECT_EQ(nullptr, s.mediaDBObject);
    EXPECT_EQ(nullptr, s.secondaryName);
    EXPECT_EQ(nullptr, s.secondaryHtmlName);
    EXPECT_EQ(nullptr, cloned->GetID(nullptr, false));
}

TEST(ArticleObject, TheFactoryMakesTheArticleObjectForKind4) {
    std::unique_ptr<LxdDO> made(lxd::CreateDOOfKind(LXD_DO_LQMEDIA));
    // The factory returns the base type, so the cast proves the real class. The pointer is only
    // borrowed; made keeps the ownership.
    auto* article = dynamic_cast<LxdLQMediaDO*>(made.get());
    ASSERT_NE(nullptr, article);
    EXPECT_EQ(LXD_DO_LQMEDIA, article->GetDOType());
    EXPECT_EQ(nullptr, article->GetID(nullptr, false));
}

} // namespace
