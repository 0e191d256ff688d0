// The scripts of a saved page's file dropped in place: what goes, in whatever disguise, and that
// every other byte stays.
#include "media/LxdFreezeURL.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string Stripped(const fs::path& file, const std::string& page) {
    std::ofstream(file, std::ios::binary) << page;
    if (!lxd::StripPageScripts(file.wstring())) return "(failed)";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PageScripts, ScriptsGoInEveryDisguiseAndTheRestStaysByteForByte) {
    lxdtest::TempDir dir;
    const fs::path file = dir.path() / "page.htm";
    struct Case {
        const char* page;
        const char* stripped;
    } cases[] = {
        // elements, with their content
        {"a<script>x()</script>b<SCRIPT src=\"s.js\"></SCRIPT>c", "abc"},
        {"<svg><script>x()</script></svg>", "<svg></svg>"},
        // event handlers on any tag, in any case and spelling
        {"<div onclick=steal>x</div><img src=a.gif ONERROR='x'>", "<div>x</div><img src=a.gif>"},
        {"<p class=\"k\" onmouseover=\"go\" id=i>", "<p class=\"k\" id=i>"},
        {"<div/onclick=x>d</div><b title=\"t\"onclick=\"x\">b</b><br onload=x/>",
         "<div/>d</div><b title=\"t\">b</b><br>"},
        // script addresses, disguised with case, blanks, controls and references
        {"<a href=\"javascript:x()\">j</a>", "<a>j</a>"},
        {"<a href=\" JaVaScRiPt:x\">j</a>", "<a>j</a>"},
        {"<a href=\"jav&#x09;ascript:x\">j</a>", "<a>j</a>"},
        {"<a href=\"&#106;avascript:x\">j</a>", "<a>j</a>"},
        {"<a href=\"&#106avascript:x\">j</a>", "<a>j</a>"},
        {"<a href=\"javascript&colon;x\">j</a>", "<a>j</a>"},
        {"<form action=\"vbscript:x\"><button formaction=\"javascript:x\">b</button></form>",
         "<form><button>b</button></form>"},
        {"<iframe src=\"data:text/html,&lt;script&gt;\"></iframe>", "<iframe></iframe>"},
        {"<iframe srcdoc=\"&lt;script&gt;x()&lt;/script&gt;\"></iframe>", "<iframe></iframe>"},
        {"<meta http-equiv=\"refresh\" content=\"0;url=javascript:x\">", ""},
        // a duplicate cannot stand in for the dropped attribute
        {"<a href=\"#\" href=\"javascript:x\">j</a>", "<a>j</a>"},
        // markup a browser reads where the parsers read raw text, or the other way round
        {"<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>",
         "<noscript></noscript>"},
        {"<noscript><!--</noscript><img src=x onerror=alert(1)>--></noscript>", "<noscript></noscript>"},
        {"<noscript></p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>",
         "<noscript></noscript>"},
        {"a<!-- <script>c</script> -->b", "ab"},
        {"<svg><style><img src=x onerror=alert(1)></style></svg>", "<svg></svg>"},
        {"<math><title><script>alert(1)</script></title></math>", "<math></math>"},
        // values with parentheses go on the tags that carry links and backgrounds only
        {"<td style=\"background:url(x)\">c</td><img alt=\"(c) 2020\" src=\"a.gif\">",
         "<td>c</td><img alt=\"(c) 2020\" src=\"a.gif\">"},
        {"<a href=\"#\" title=\"x(1)\">t</a>", "<a href=\"#\">t</a>"},
        // what carries no script stays as it was
        {"<!DOCTYPE html><p class=x>a &amp; b<a href=\"page.html\">l</a>"
         "<img src=\"data:image/png;base64,AA\"><style>p{}</style><title>t</title><!-- <b>x</b> -->",
         "<!DOCTYPE html><p class=x>a &amp; b<a href=\"page.html\">l</a>"
         "<img src=\"data:image/png;base64,AA\"><style>p{}</style><title>t</title><!-- <b>x</b> -->"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stripped(file, c.page), c.stripped) << c.page;
    EXPECT_EQ(Stripped(file, ""), "");
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
    // The file is replaced whole: nothing else is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(lxd::StripPageScripts((dir.path() / "missing.htm").wstring()));
}

} // namespace
