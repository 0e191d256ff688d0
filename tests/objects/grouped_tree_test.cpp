// The grouped tree supplier: an article's notes (in the notes table's order) before its child
// articles, the places of handed-out objects in this tree, a stale note count, and the notes
// table made when it is missing.
#include "LxdAnnotationDO.h"
#include "LxdAnnotationsTable.h"
#include "LxdBook.h"
#include "LxdHierarchicalListDS.h"
#include "lxu/files.h"
#include "tree_fixture.h"

using namespace treetest;

namespace {

LxdDO* MakeNote() { return new LxdAnnotationDO; }

// A book whose notes table lies beside its tree table.
class Book : public LxdBook {
public:
    explicit Book(std::wstring folder) : folder_(std::move(folder)) {}
    LxdDS* GetDS(eDSType, const LxdDO&, const LxdBookDO*) override { return nullptr; }
    LxdDS* GetDS(const LxdDO&, const LxdBookDO*) override { return nullptr; }
    LxdDS* GetDS(eDSType, const LxdBookDO*) override { return nullptr; }
    bool ReleaseDS(LxdDS*) override { return false; }
    eBookType GetBookType() override { return LXD_BOOK_TYPE_NATIVE; }
    bool GetPath(std::wstring& path, eFileType type, eDriveType, bool noCheck) const override {
        if (type != 35) return false;
        path = folder_ + L"/annotation";
        return noCheck || FileExists(path, false);
    }

private:
    std::wstring folder_;
};

// The root has one note; "Main" has two notes and three child articles.
const std::vector<Node> kTree = {{1, 0, L"Root", 1},  {2, 1, L"Intro"}, {3, 1, L"Main", 2},
                                 {5, 3, L"Part one"}, {6, 3, L"Part two"}, {7, 3, L"Part three"},
                                 {4, 1, L"Appendix", 1}};

struct NoteRow {
    DWORD id, article;
    const wchar_t* name;
};

// Notes in record order; on "ARTCLENAME" the notes of "Main" come as "alpha", "beta".
const std::vector<NoteRow> kNotes = {{1, 3, L"Beta"}, {2, 3, L"Alpha"}, {3, 1, L"On the root"}, {4, 4, L"Last"}};

// What a test sees of a handed-out object: its id (a note's own or an article's), whether it is
// a note, and its child number in the grouped tree.
struct Seen {
    DWORD id;
    bool note;
    DWORD childNum;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << (s.note ? "note " : "article ") << s.id << " #" << s.childNum;
}

Seen See(LxdDO* object) {
    if (auto* note = dynamic_cast<LxdAnnotationDO*>(object)) return {note->GetID(nullptr, false)->GetID(), true, note->GetChildNum()};
    if (auto* tree = dynamic_cast<LxdHierarchicalDO*>(object)) return {IdOf(object), false, tree->GetChildNum()};
    return {0, false, 0};
}

std::vector<Seen> SeeAll(LxuDOList* list) {
    std::vector<Seen> seen;
    if (!list) return seen;
    for (std::size_t i = 0; i < list->GetCount(); ++i) seen.push_back(See(list->GetAt(i)));
    delete list;
    return seen;
}

class GroupedTree : public TreeTest {
protected:
    void SetUp() override {
        Build(kTree);
        folderOfBook = path.substr(0, path.rfind(L'/'));
        book = std::make_unique<Book>(folderOfBook);
        WriteNotes(kNotes);
        grouped = MakeGrouped();
        ASSERT_TRUE(grouped->CreateListDS());
    }
    // The book's notes table with the given notes, made before the supplier opens it.
    void WriteNotes(const std::vector<NoteRow>& rows) {
        LxdAnnotationsTable table;
        table.Init(folderOfBook + L"/annotation", LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
        std::unique_ptr<LxdTable> notes(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        ASSERT_EQ(0, notes->InitFile(folderOfBook + L"/annotation", false, false, false, true));
        for (const NoteRow& r : rows) {
            LxdAnnotationDO note;
            note.SetName(r.name);
            note.SetArticleID(r.article);
            ASSERT_EQ(0, notes->StartAppend());
            notes->Blank();
            notes->SetField(lxd::fld::ID, r.id);
            note.SaveData(notes.get());
            ASSERT_EQ(0, notes->Append());
        }
    }
    std::unique_ptr<LxdHierarchicalListDS> MakeGrouped() {
        ds.reset(); // the grouped supplier has the tree table to itself
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        EXPECT_EQ(0, table->InitFile(path, false, false, false, true));
        auto made = std::make_unique<LxdHierarchicalListDS>(static_cast<eDSType>(19));
        made->SetTable(table.release(), LXD_DO_NONE);
        made->SetInitPointer(book.get());
        return made;
    }
    // Article `id` as the grouped supplier hands it out.
    std::unique_ptr<LxdDO> Article(DWORD id) {
        treetest::Article key = Ref(id);
        return std::unique_ptr<LxdDO>(grouped->GetDO(&key));
    }

    objtest::KindStandIn notes{LXD_DO_ANNOTATION, MakeNote};
    std::wstring folderOfBook;
    std::unique_ptr<Book> book;
    std::unique_ptr<LxdHierarchicalListDS> grouped;
};

TEST_F(GroupedTree, NotesComeFirstThenTheChildArticles) {
    std::unique_ptr<LxdDO> main = Article(3);
    const std::vector<Seen> expected = {{2, true, 1},  {1, true, 2},  {5, false, 3},
                                        {6, false, 4}, {7, false, 5}, {0, false, 0}};
    for (DWORD n = 1; n <= expected.size(); ++n) {
        std::unique_ptr<LxdDO> child(grouped->GetChild(*main, n));
        EXPECT_EQ(expected[n - 1], See(child.get())) << n;
    }
    std::unique_ptr<LxdDO> note(grouped->GetChild(*main, 1));
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(grouped->GetChild(*note, 1)));
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(grouped->GetChild(*main, 0)));
}

TEST_F(GroupedTree, StaleNoteCountDoesNotReachTheNextArticlesNotes) {
    // "Intro" claims a note it does not have; the next note on the tag is the one of "Main".
    std::unique_ptr<LxdDO> intro = Article(2);
    dynamic_cast<treetest::Article&>(*intro).notes = 1;
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(grouped->GetChild(*intro, 1)));
    // "Main" claims three notes: the third would be the appendix's.
    std::unique_ptr<LxdDO> main = Article(3);
    dynamic_cast<treetest::Article&>(*main).notes = 3;
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(grouped->GetChild(*main, 3)));
    EXPECT_EQ((Seen{5, false, 4}), See(std::unique_ptr<LxdDO>(grouped->GetChild(*main, 4)).get()));
}

TEST_F(GroupedTree, HandedOutObjectsHaveTheirPlaceInThisTree) {
    // "Main" is the root's second article after the root's own note.
    EXPECT_EQ((Seen{3, false, 3}), See(Article(3).get()));
    EXPECT_EQ((Seen{6, false, 4}), See(Article(6).get()));
    std::unique_ptr<LxdDO> main = Article(3);
    std::unique_ptr<LxdDO> beta(grouped->GetChild(*main, 2));
    std::unique_ptr<LxdDO> again(grouped->GetDO(beta.get()));
    EXPECT_EQ((Seen{1, true, 2}), See(again.get()));
    EXPECT_EQ(L"Beta", again->GetName(0));

    EXPECT_EQ((std::vector<Seen>{{1, false, 1}, {3, false, 3}, {1, true, 2}}), SeeAll(grouped->GetAncestors(*beta)));
    std::unique_ptr<LxdDO> partTwo = Article(6);
    EXPECT_EQ((std::vector<Seen>{{1, false, 1}, {3, false, 3}, {6, false, 4}}),
              SeeAll(grouped->GetAncestors(*partTwo)));
    LxdAnnotationDO unknown;
    EXPECT_EQ(nullptr, grouped->GetAncestors(unknown));
    EXPECT_EQ(nullptr, grouped->GetDO(&unknown));
}

TEST_F(GroupedTree, ShapeCannotBeChanged) {
    std::unique_ptr<LxdDO> root = Article(1), main = Article(3), partOne = Article(5);
    auto child = treetest::Article();
    std::int32_t last = 0;
    EXPECT_FALSE(grouped->AddChild(*root, child, 1));
    EXPECT_FALSE(grouped->AddChildAndChangeChildNumbers(*root, child, 1, 1, last));
    EXPECT_FALSE(grouped->DeleteChild(*root, 1));
    EXPECT_FALSE(grouped->Delete(2));
    EXPECT_FALSE(grouped->MoveDO(partOne.get(), 2));
    EXPECT_EQ(nullptr, grouped->GetNextLeaf(*partOne));
    EXPECT_EQ(nullptr, grouped->GetPrevLeaf(*partOne));
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(grouped->GetLeaf(1, false)));
    for (DWORD n = 3; n <= 5; ++n)
        EXPECT_EQ(n + 2, IdOf(std::unique_ptr<LxdDO>(grouped->GetChild(*main, n)).get())) << n;
    EXPECT_EQ(2u, IdOf(std::unique_ptr<LxdDO>(grouped->GetChild(*root, 2)).get()));
}

TEST_F(GroupedTree, SaveGoesToTheTableOfTheObject) {
    std::unique_ptr<LxdDO> main = Article(3);
    std::unique_ptr<LxdDO> alpha(grouped->GetChild(*main, 1));
    alpha->SetName(L"Alpha, revised");
    EXPECT_TRUE(grouped->SaveDO(alpha.get()));
    main->SetName(L"Main, revised");
    EXPECT_TRUE(grouped->SaveDO(main.get()));
    EXPECT_EQ(L"Alpha, revised", std::unique_ptr<LxdDO>(grouped->GetDO(alpha.get()))->GetName(0));
    EXPECT_EQ(L"Main, revised", Article(3)->GetName(0));
    EXPECT_FALSE(grouped->SaveDO(nullptr));
}

TEST_F(GroupedTree, CreateListDSMakesAMissingNotesTable) {
    grouped.reset();
    CloseAllTablesFromPath(folderOfBook);
    for (const wchar_t* ext : {L".dbf", L".cdx", L".fpt"}) std::filesystem::remove(folderOfBook + L"/annotation" + ext);
    ASSERT_FALSE(FileExists(folderOfBook + L"/annotation", false));
    grouped = MakeGrouped();
    ASSERT_TRUE(grouped->CreateListDS());
    EXPECT_TRUE(FileExists(folderOfBook + L"/annotation", false));
    std::unique_ptr<LxdDO> main = Article(3);
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(grouped->GetChild(*main, 1))); // no notes yet

    LxdHierarchicalListDS noBook(static_cast<eDSType>(19));
    EXPECT_FALSE(noBook.CreateListDS());
}

} // namespace
