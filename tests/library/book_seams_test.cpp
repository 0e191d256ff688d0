// The book's suppliers that reach classes of later subsystems: empty entries give nothing, and a
// stand-in put into an entry is used with the book's own paths and keys.
#include "LxdAnnotationsTable.h"
#include "LxdDOID.h"
#include "LxdListDS.h"
#include "LxdMediaDO.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "book_fixture.h"
#include "library/LxdBookSeams.h"
#include "storage/LxdFieldNames.h"

using namespace libtest;

namespace {

constexpr eDSType Kind(int kind) { return static_cast<eDSType>(kind); }

// An article with an id, as the tree hands it out.
class Article : public LxdMediaDO {
public:
    explicit Article(DWORD id) { m_id = std::make_unique<LxdLocalMOID>(id); }
};

// Puts the seams back as they were.
class SeamsGuard {
public:
    SeamsGuard() : saved_(lxd::GetBookSeams()) {}
    ~SeamsGuard() { lxd::GetBookSeams() = saved_; }

private:
    lxd::BookSeams saved_;
};

struct Seen {
    static inline std::wstring templatePath;
    static inline eQryImpType type = LXD_QRY_IMP_NONE;
    static inline std::wstring packetTable;
};

class BookSeams : public OneBookTest {
protected:
    SeamsGuard guard_;
};

TEST_F(BookSeams, EmptyEntriesGiveNothing) {
    // The article's entries are filled by the native article; emptied, the book answers nothing.
    lxd::GetBookSeams().parentID = nullptr;
    lxd::GetBookSeams().onlineArticleDir = nullptr;
    Article article(2);
    EXPECT_EQ(nullptr, book_->GetDS(Kind(12), article, nullptr));
    EXPECT_EQ(0u, book_->GetParentID(2));
    std::wstring folder = L"stale";
    book_->GetOnlineArticleDir(2, true, true, false, folder);
    EXPECT_EQ(L"", folder);
    // Kinds that need an object of another class give nothing for a plain one.
    LxdQryTypeDO plain(LXD_QRY_KEYWORD);
    for (int kind : {12, 16, 17, 5, 99})
        EXPECT_EQ(nullptr, book_->GetDS(Kind(kind), plain, nullptr)) << kind;
}

TEST_F(BookSeams, TheNotesOfAnArticleAreKeyedByItsId) {
    Article article(2);
    LxdDS* notes = book_->GetDS(Kind(17), article, nullptr);
    ASSERT_NE(nullptr, notes);
    EXPECT_TRUE(fs::exists(BookFolder(L"B1") / "annotation.dbf"));
    DWORD first = 0, second = 0;
    EXPECT_EQ(0u, dynamic_cast<LxdListDS*>(notes)->GetNumOfResults(first, second));
    EXPECT_TRUE(book_->ReleaseDS(notes));
    book_->SetIsAvailable(false);
    EXPECT_EQ(nullptr, book_->GetDS(Kind(17), article, nullptr));
}

TEST_F(BookSeams, StandInsServeTheirKinds) {
    lxd::BookSeams& seams = lxd::GetBookSeams();
    seams.querySupplier = [](eDSType kind, eQryImpType type, const std::wstring& path) -> LxdDS* {
        Seen::type = type;
        Seen::templatePath = path;
        return new LxdTagListDS(kind);
    };
    seams.createPacketTable = [](const std::wstring& path, eDBType type, LxdLibrary*) {
        Seen::packetTable = path;
        LxdAnnotationsTable stand;
        stand.Init(path, type, nullptr);
        return stand.CreateTable();
    };
    seams.mediaDBID = [](const LxdDO&, DWORD& id) {
        id = 7;
        return true;
    };

    // A tree-valued query type: the book's value table, the template's copy for the supplier.
    LxdQryTypeDO subject(LXD_QRY_SUBJECT);
    WriteFile(BookFolder(L"B1") / "SUBJECT.dbf", "");
    EXPECT_EQ(nullptr, book_->GetDS(subject, nullptr));
    WriteFile(DataFolder() / "Template" / "Classic" / "English" / "SUBJECT.dbf", "");
    LxdDS* values = book_->GetDS(subject, nullptr);
    ASSERT_NE(nullptr, values);
    EXPECT_EQ(LXD_QRY_IMP_HIERARCHICAL, Seen::type);
    EXPECT_EQ((DataFolder() / "Template" / "Classic" / "English" / "SUBJECT").wstring(), Seen::templatePath);
    EXPECT_EQ(1u, values->GetBookID()->GetID());
    EXPECT_TRUE(book_->ReleaseDS(values));

    // The packet table is made by its class where it is missing.
    LxdDS* packets = book_->GetDS(Kind(18), nullptr);
    ASSERT_NE(nullptr, packets);
    EXPECT_EQ((BookFolder(L"B1") / "anpackets").wstring(), Seen::packetTable);
    EXPECT_TRUE(book_->ReleaseDS(packets));

    Article article(2);
    LxdDS* links = book_->GetDS(Kind(12), article, nullptr);
    ASSERT_NE(nullptr, links);
    EXPECT_TRUE(book_->ReleaseDS(links));
}

} // namespace
