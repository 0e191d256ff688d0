#pragma once
// The article book of the page-road tests: article 1 "Article" with a table, two paragraphs and
// the picture 3 (a 200 x 150 GIF in the viewdata table) embedded in the second; a copyright page;
// a template that shows pictures as plain picture tags. Pages are prepared through the public road.
#include <functional>
#include <string>

#include "LxdLQMediaDO.h"
#include "article_fixture.h"

namespace arttest {

class PageRoadTest : public ArticleBookTest {
protected:
    void SetUp() override;

    static constexpr const char* kArticleText =
        "<P>First paragraph.</P><TABLE BORDER=1><TR><TD>cell</TD></TR></TABLE>"
        "<P>Second.<BR>line<!EMBEDDED=3 FRAME=off></P>";

    // The book with these rows (the picture 3 added when not among them), the template reloaded.
    void Write(std::vector<TreeRow> tree, std::vector<ViewRow> views);

    struct Page {
        bool ok = false;
        bool file = false;        // written into a file (else handed back as the text)
        std::wstring result;      // what the road answered
        std::wstring html;        // the page: the text handed back or the file's content
        DWORD mode = 0;           // the object's display mode afterwards
        bool diskPrompted = false;
    };
    // One preparation of the article `id` in `mode` into the output folder; `before` may set the
    // object up first.
    Page Prepare(DWORD mode, const std::function<void(LxdLQMediaDO&)>& before = {}, DWORD id = 1);
    Page Prepare(LxdLQMediaDO& article, DWORD mode);
    // Empties the output folder.
    void ClearOutput();
};

} // namespace arttest
