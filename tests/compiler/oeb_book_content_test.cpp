// The sample OEB package built into a book's tree, viewdata and anchors tables through the OEB
// content source: the walk's records in order, the outline, the media item, the renamed anchors
// and the anchors table, and the package's file that no record used.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LxdFactory.h"
#include "LxdOEBBookContent.h"
#include "oeb_package_fixture.h"
#include "tree_table_fixture.h"

namespace {

namespace fs = std::filesystem;
using treetest::TreeRow;
using treetest::ViewRow;

// The defaulted comparison lets one EXPECT_EQ check a whole vector of rows, with its length and
// order.
struct AnchorRow {
    std::wstring anchor, file, lqName;
    bool operator==(const AnchorRow&) const = default;
};

class OebSampleBuild : public treetest::TreeBuild {
protected:
    // The build runs on a copy in the fixture's own folder, so nothing it does to its input can
    // reach the shared sample.
    OebSampleBuild() {
        fs::copy(oebtest::SamplePackageFolder(), In(), fs::copy_options::recursive);
    }
    fs::path In() const { return dir_.path() / "oeb"; }
    fs::path Work() const { return dir_.path() / "work"; }

    // A failed ASSERT in a helper returns from that helper only, so a fatal failure has to be
    // asked for before the build goes on.
    bool BuildOeb() {
        CreateTables();
        if (HasFatalFailure()) return false;
        // The cast is unchecked and relies on the factory making this class for package input,
        // which the second test proves with a dynamic_cast.
        oeb_.reset(static_cast<LxdOEBBookContent*>(LxdFactory().CreateBookContent(LXD_BC_INPUT_OEB)));
        oeb_->SetInputDir(In().wstring());
        oeb_->SetBookDir(Work().wstring());
        // The tree gets a plain pointer while the fixture keeps the ownership, so the content
        // source can still be asked for unused files after the build.
        Tree().SetBookContent(oeb_.get());
        const bool result = Tree().BuildTables(In().wstring(), Out().wstring());
        // Members of this class are destroyed before those of the base, so the tree is dropped
        // here and does not outlive the content source it was given.
        tree_.reset();
        return result;
    }

    std::vector<AnchorRow> AnchorRows() {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        EXPECT_EQ(0, table->InitFile((Work() / "anchors").wstring(), false, false, false, true));
        std::vector<AnchorRow> rows;
        // Records are numbered from 1, so the last one is NumRecs() itself.
        for (std::int32_t r = 1; r <= table->NumRecs(); ++r) {
            table->GotoRec(r);
            AnchorRow row;
            table->GetField("AnchorName", row.anchor);
            table->GetField("FileName", row.file);
            table->GetField("LqName", row.lqName);
            rows.push_back(row);
        }
        return rows;
    }

    std::unique_ptr<LxdOEBBookContent> oeb_;
};

TEST_F(OebSampleBuild, TheWalkGivesTheBooksRecordsInReadingOrder) {
    ASSERT_TRUE(BuildOeb());
    // Stands in the parent and child fields of a record that is outside the outline, here the
    // overview.
    constexpr DWORD kOut = 0xFFFFFFFF;
    struct Expected {
        DWORD id, parent, childNum, numChild;
        BYTE moType, mediaType, htmlLevel, format;
        std::wstring name;
    };
    // Rows follow the reading order, not the ids: record 3 comes after 7. The child counts must
    // agree with the parents: the root's 3 children are records 2, 7 and 3, numbered 1 to 3, and
    // record 2 has the children 4 and 6.
    const std::vector<Expected> expected = {
        {1, 0, 1, 3, 1, 10, 1, 8, L"T &amp; U"},
        {2, 1, 1, 2, 2, 9, 1, 8, L"A"},
        {4, 2, 1, 0, 3, 6, 1, 1, L"Dog"},
        {6, 2, 2, 0, 2, 9, 2, 8, L"B"},
        {7, 1, 2, 0, 2, 9, 1, 8, L"C"},
        {3, 1, 3, 0, 2, 9, 1, 8, L"Two"},
        {999999998, kOut, kOut, kOut, 5, 9, 1, 8, L"Overview"},
    };
    const std::vector<TreeRow> tree = TreeRows();
    const std::vector<ViewRow> view = ViewRows();
    // Both sizes are asserted first because the loop below indexes both tables by the expected
    // row.
    ASSERT_EQ(expected.size(), tree.size());
    ASSERT_EQ(expected.size(), view.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Expected& e = expected[i];
        EXPECT_EQ(e.id, tree[i].id);
        EXPECT_EQ(e.parent, tree[i].parent);
        EXPECT_EQ(e.childNum, tree[i].childNum);
        EXPECT_EQ(e.numChild, tree[i].numChild);
        EXPECT_EQ(e.moType, tree[i].moType);
        EXPECT_EQ(e.mediaType, tree[i].mediaType);
        EXPECT_EQ(e.htmlLevel, tree[i].htmlLevel);
        EXPECT_EQ(e.name, tree[i].name);
        EXPECT_EQ(e.id, view[i].id);
        EXPECT_EQ(e.format, view[i].format);
        EXPECT_EQ(LXD_LOC_TABLE, view[i].location);
    }
    EXPECT_EQ("", view[0].viewdata);
    // The image tag has become a reference to record 4, the media item in the next row, and its
    // alt text is that item's name and caption.
    EXPECT_EQ("\n<p>x <!EMBEDDED=4 FRAME=off WIDTH=20 HEIGHT=10   alt=\"Dog\"/></p>\n", view[1].viewdata);
    EXPECT_EQ(treetest::ReadFile(In() / "p.gif"), view[2].viewdata);
    EXPECT_EQ("Dog", view[2].caption);
    // An anchor's name gets the id of the record that holds it in front: "intro" lies in record 6
    // and becomes "6;target=intro".
    EXPECT_NE(std::string::npos, view[3].viewdata.find("<a name=\"6;target=intro\">")) << view[3].viewdata;
    // Links keep the file names they were written with; the anchors table below is what leads from
    // c2.html to record 3.
    EXPECT_NE(std::string::npos, view[4].viewdata.find("<a href=\"c2.html\">")) << view[4].viewdata;
    EXPECT_NE(std::string::npos, view[4].viewdata.find("<a href=\"c2.html#s1\">")) << view[4].viewdata;
    EXPECT_NE(std::string::npos, view[5].viewdata.find("<a name=\"3;target=s1\">")) << view[5].viewdata;
    EXPECT_EQ("About it", view[6].viewdata);
    // Text before a heading, and the head, belong to no article.
    for (const ViewRow& row : view) EXPECT_EQ(std::string::npos, row.viewdata.find("<title>"));

    // A row with an empty file name stands for a whole file and leads to a record without a
    // target. Here c1.html gives record 2, while its anchor "intro" gives record 6.
    const std::vector<AnchorRow> anchors = {
        {L"c1.html", L"", L"lq:2"},
        {L"intro", L"c1.html", L"lq:6;target=intro"},
        {L"c2.html", L"", L"lq:3"},
        {L"s1", L"c2.html", L"lq:3;target=s1"},
    };
    EXPECT_EQ(anchors, AnchorRows());

    std::wstring unused;
    ASSERT_TRUE(oeb_->GetNextUnusedItem(unused));
    EXPECT_EQ(L"s.css", unused);
    // Asked twice, since the end of the list has to stay the end.
    EXPECT_FALSE(oeb_->GetNextUnusedItem(unused));
    EXPECT_FALSE(oeb_->GetNextUnusedItem(unused));
}

TEST(OebContentSource, IsMadeForPackageInputAndStandsBeforeTheRoot) {
    std::unique_ptr<LxdBookContent> made(LxdFactory().CreateBookContent(LXD_BC_INPUT_OEB));
    ASSERT_NE(nullptr, dynamic_cast<LxdOEBBookContent*>(made.get()));
    EXPECT_EQ(1, made->GetKind());
    std::wstring path;
    EXPECT_FALSE(made->GetNextUnusedItem(path));
    // Without an input folder nothing is read: the walk is the root item alone.
    EXPECT_FALSE(made->LoadContent());
    ASSERT_TRUE(made->NextItem());
    EXPECT_EQ(1u, made->GetID());
    EXPECT_EQ(L"", made->GetName());
    EXPECT_FALSE(made->NextItem());
    EXPECT_FALSE(made->NextItem());
    EXPECT_FALSE(made->GetNextUnusedItem(path));
}

} // namespace
