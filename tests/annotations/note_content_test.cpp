// A note's content as its block shows it: escaped first, then line feeds and tabs as markup, so
// that the markup made from them is never escaped and the note's own never survives.
#include <gtest/gtest.h>

#include "annotations/LxdAnnotationBlockParts.h"

namespace {

const std::wstring kTab = L"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

TEST(NoteContent, IsEscapedBeforeItsLineFeedsAndTabsBecomeMarkup) {
    const struct {
        std::wstring content;
        std::wstring html;
    } cases[] = {
        {L"a\tb\nc", L"a" + kTab + L"b<BR>c"},
        {L"1 < 2 & \"q\"", L"1 &lt; 2 &amp; &quot;q&quot;"},
        {L"<\n>\t'", L"&lt;<BR>&gt;" + kTab + L"&#39;"},
        {L"<script>x</script>", L"&lt;script&gt;x&lt;/script&gt;"},
        {L"<A HREF='lq:annotationdelete=3'>", L"&lt;A HREF=&#39;lq:annotationdelete=3&#39;&gt;"},
        {L"\n\n", L"<BR><BR>"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(lxd::note::ContentMarkup(c.content), c.html);
}

} // namespace
