// The tree table of an update packet (records made from data objects) and the normalisation of
// an article text's field header.
#include "LxdDOID.h"
#include "LxdLQMediaDO.h"
#include "LxdQryIDDO.h"
#include "tree_table_fixture.h"

namespace {

using treetest::TreeBuild;
using treetest::TreeRow;

struct CleanCase {
    const char* what;
    std::wstring in, out;
    friend void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.what; }
};

const CleanCase kCleanCases[] = {
    {"no header: only paragraphs raised", L"<p>a<p>b ; c", L"<P>a<P>b ; c"},
    {"values cleaned, body untouched", L"<!Title=  A ; B ;C ><!Keys=X;  Y><!><p>x ; y",
     L"<!Title=a;b;c><!Keys=x;y><!><P>x ; y"},
    {"embedded in any case keeps its value", L"<!EmBedded= A ; B ><!Name= Q ><!>", L"<!EmBedded= A ; B ><!Name=q><!>"},
    {"a value that shrinks hides no marker", L"<!a=&amp;&amp;&amp;&amp;X><!b= Y ><!>", L"<!a=&&&&x><!b=y><!>"},
    {"entities and accents go", L"<!a=Caf&#233; Noir ; Bar&amp;><!>", L"<!a=cafe noir;bar&><!>"},
    {"a marker without its > ends the walk", L"<!a= B <!>rest ; x", L"<!a= B <!>rest ; x"},
    {"the walk stops there, earlier values stay cleaned", L"<!a= B ><!c= D <!>", L"<!a=b><!c= D <!>"},
    {"a marker without = ends the walk", L"<!a B ><!>x=y>", L"<!a B ><!>x=y>"},
    {"a marker without > and no header end", L"<!a= B ", L"<!a= B "},
    {"markers after the header stay", L"<!a= B ><!><!c= D >", L"<!a=b><!><!c= D >"},
};

class CleanFieldsTest : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanFieldsTest, NormalisesTheHeaderOnly) {
    std::wstring text = GetParam().in;
    LxdTreeTable table;
    table.CleanFields(text);
    EXPECT_EQ(GetParam().out, text) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Texts, CleanFieldsTest, testing::ValuesIn(kCleanCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Data objects loaded from the records of a built tree, appended to an update tree.
class UpdateTreeTest : public TreeBuild {
protected:
    // The article `id` of the built tree, as a data object.
    std::unique_ptr<LxdLQMediaDO> Article(DWORD id) {
        auto source = Open(L"tree");
        EXPECT_EQ(0, source->Find(std::uint32_t{id}, lxd::tag::ID, true));
        auto article = std::make_unique<LxdLQMediaDO>();
        EXPECT_TRUE(article->LoadData(source.get()));
        return article;
    }
    // A second, update-mode tree beside the book's.
    LxdTreeTable& Packet() {
        if (!packet_) {
            packet_ = std::make_unique<LxdTreeTable>();
            packet_->Init((Out() / "packet").wstring(), LXD_DB_CODEBASE, nullptr);
            packet_->InitUpdate(true, L"1");
            EXPECT_TRUE(packet_->CreateTable());
        }
        return *packet_;
    }
    std::vector<TreeRow> PacketRows() {
        packet_.reset();
        return TreeRows(L"packet");
    }
    void BuildBook() {
        std::vector<treetest::Item> items = treetest::ItemsOnLevels({0, 1, 1, -1});
        items[3].moType = LXD_MO_EMBEDDED;
        items[3].name = L"Embedded picture";
        ASSERT_TRUE(Build(items));
    }
    std::unique_ptr<LxdTreeTable> packet_;
};

TEST_F(UpdateTreeTest, AnArticleHangsUnderItsParentAtTheChildNumberGiven) {
    BuildBook();
    auto article = Article(3);
    ASSERT_TRUE(Packet().AddDOtoUpdateTree(article.get(), 2));
    const auto rows = PacketRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(3u, rows[0].id);
    EXPECT_EQ(1u, rows[0].parent);
    EXPECT_EQ(2u, rows[0].childNum) << "the number handed in";
    EXPECT_EQ(0u, rows[0].numChild);
    EXPECT_EQ(L"Item 3", rows[0].name);
}

TEST_F(UpdateTreeTest, AnEmbeddedObjectLiesOutsideTheOutline) {
    BuildBook();
    auto embedded = Article(4);
    ASSERT_TRUE(Packet().AddDOtoUpdateTree(embedded.get(), 7));
    const auto rows = PacketRows();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(4u, rows[0].id);
    EXPECT_EQ(0xFFFFFFFFu, rows[0].parent);
    EXPECT_EQ(0xFFFFFFFFu, rows[0].childNum);
    EXPECT_EQ(0xFFFFFFFFu, rows[0].numChild);
    EXPECT_EQ(LXD_MO_EMBEDDED, rows[0].moType);
}

// Objects that cannot make a record: false and nothing appended.
TEST_F(UpdateTreeTest, ObjectsWithoutAPlaceAreRefused) {
    BuildBook();
    LxdLQMediaDO noParent;
    LxdLocalMOID id(9);
    noParent.SetID(&id);
    LxdLQMediaDO noId;
    LxdDOID parent(1);
    noId.SetParentID(parent);
    LxdQryIDDO notHierarchical(5);
    EXPECT_FALSE(Packet().AddDOtoUpdateTree(nullptr, 1));
    EXPECT_FALSE(Packet().AddDOtoUpdateTree(&noParent, 1));
    EXPECT_FALSE(Packet().AddDOtoUpdateTree(&noId, 1));
    EXPECT_FALSE(Packet().AddDOtoUpdateTree(&notHierarchical, 1));
    LxdTreeTable unmade;
    auto article = Article(2);
    EXPECT_FALSE(unmade.AddDOtoUpdateTree(article.get(), 1));
    EXPECT_TRUE(PacketRows().empty());
}

} // namespace
