/*
 * Checks the helpers used around the parser by giving each one literal text and comparing the full
 * result: string comparison and conversion, attribute reading, tag removal, marker parameters and
 * the registration id. The registration test alone depends on outside state, and it points the
 * registry at a temporary folder before touching it.
 */
#include "lxu/attrib_parse.h"
#include "lxu/embedded_parser.h"
#include "lxu/html_clean.h"
#include "lxu/parse_utils.h"
#include "lxu/registration.h"
#include "lxu/registry.h"
#include "recorder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ParseUtils, CaseAndConversions) {
    EXPECT_TRUE(LxuParseUtils::Ieq("HREF", "href"));
    EXPECT_TRUE(LxuParseUtils::Ieq(L"\u00C9T\u00C9", L"\u00E9t\u00E9"));
    EXPECT_FALSE(LxuParseUtils::Ieq("a", "ab"));
    EXPECT_FALSE(LxuParseUtils::Ieq(L"\u05D0", L"\u05D1"));
    // The length is given because the text holds a zero, at which a plain literal would end.
    const std::wstring wide(L"a\0b\u20AC\u0081\u05D0", 6);
    const std::string narrow = LxuParseUtils::TagOfWstring(wide);
    EXPECT_EQ(narrow, std::string("a\0b\x80\x81&#1488;", 12));
    // The way back is not symmetric: the reference made for U+05D0 stays as seven plain
    // characters, so both strings are 12 long.
    EXPECT_EQ(LxuParseUtils::WstringOfTag(narrow), std::wstring(L"a\0b\u20AC\u0081&#1488;", 12));
}

TEST(AttribParse, NamesValuesAndClose) {
    const std::string text = "xx<IMG Src=a.gif CLASS='c1 c2' style=\"color:red\" alt=\"a &amp; &quot;b&quot; &#60;&#x3E; "
                             "&eacute; &#233;\" checked title=>";
    // Reading starts at offset 2, past the "xx".
    LxuAttribParse a(text, 2);
    EXPECT_EQ(a.Tag(), "IMG");
    EXPECT_EQ(a.ValueOf("SRC"), "a.gif");
    EXPECT_EQ(a.ClassOf(), "c1 c2");
    EXPECT_EQ(a.StyleOf(), "color:red");
    // The markup characters are decoded, by name or by number, but references to é keep their
    // written form.
    EXPECT_EQ(a.ValueOf("alt"), "a & \"b\" <> &eacute; &#233;");
    // A bare attribute and one with nothing after '=' both give an empty value, so presence is
    // asked separately.
    EXPECT_TRUE(a.Has("checked"));
    EXPECT_EQ(a.ValueOf("checked"), "");
    EXPECT_EQ(a.ValueOf("title"), "");
    EXPECT_EQ(a.ClosePosition(), text.size() - 1);
    EXPECT_EQ(a.Attributes().size(), 6u);
    // Wide text: positions as in the wide text.
    LxuAttribParse w(std::wstring(L"\u05D0\u05D1<EM CLASS = dotxt_s></EM>"), 2);
    EXPECT_EQ(w.Tag(), "EM");
    EXPECT_EQ(w.ClassOf(), "dotxt_s");
    // Each Hebrew letter counts as one position here. Counted in the narrowed text, where each
    // takes seven bytes, the '>' would be at 33.
    EXPECT_EQ(w.ClosePosition(), 21u);
    EXPECT_EQ(LxuAttribParse(std::string("<a href=\"x"), 0).ClosePosition(), std::string::npos);
    EXPECT_EQ(LxuAttribParse(std::string("text"), 0).Tag(), "");
}

TEST(HtmlClean, TotalAndTagClean) {
    const std::string total = LxuHTMLClean::TotalClean(htmltest::kOwnPage);
    EXPECT_EQ(total.find('<', 0), total.find("< 6")); // the only "<" left is text
    EXPECT_NE(total.find("First paragraph."), std::string::npos);
    EXPECT_NE(total.find("&amp; &#233; &nbsp;"), std::string::npos);
    EXPECT_EQ(total.find("HOSAFA"), std::string::npos);
    EXPECT_EQ(LxuHTMLClean::TotalClean(std::string("<p>a<!**x**>b<!-- <c> -->d<br/>e</p>")), "abde");
    // Wide text passes through the code page, so a letter outside it comes back as a reference.
    EXPECT_EQ(LxuHTMLClean::TotalClean(std::wstring(L"<b>\u05D0</b>")), L"&#1488;");
    // Names match whole and without regard to case: "Img" and its end tag go, "imgx" stays.
    EXPECT_EQ(LxuHTMLClean::TagClean(std::string("a<IMG SRC=x>b<image/>c<imgx>d<Img>e</img><b>f</b>"), {"img", "image"}),
              "abc<imgx>de<b>f</b>");
}

TEST(EmbeddedParser, MarkerParameters) {
    struct Case {
        std::wstring text, id, frame, align, width, height, other;
    };
    // The known parameters lose their quotes, whatever their order or case. The rest are joined by
    // single blanks with their quotes kept.
    const Case cases[] = {
        {L"7 FRAME=off WIDTH=20 HEIGHT=10   alt=\"Dog\"", L"7", L"off", L"", L"20", L"10", L"alt=\"Dog\""},
        {L"12 align='left' frame=\"on\" alt=\"Big dog\"  border=0", L"12", L"on", L"left", L"", L"", L"alt=\"Big dog\" border=0"},
        {L"  ", L"", L"", L"", L"", L"", L""},
        {L"5", L"5", L"", L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        LxuEmbeddedParser p(c.text, L" ");
        EXPECT_EQ(p.GetID(), c.id);
        EXPECT_EQ(p.GetFrame(), c.frame);
        EXPECT_EQ(p.GetAlign(), c.align);
        EXPECT_EQ(p.GetWidth(), c.width);
        EXPECT_EQ(p.GetHeight(), c.height);
        EXPECT_EQ(p.GetOtherAttributes(), c.other);
    }
}

TEST(Registration, IdGoesIntoEveryPlaceholder) {
    lxdtest::TempDir dir;
    setenv("LXD_REGISTRY", (dir.str() + "/registry.ini").c_str(), 1);
    setenv("LXD_LOCK_DIR", (dir.str() + "/locks").c_str(), 1);
    std::wstring request = L"http://h/r?id=**regid**&again=**regid**";
    // With no id stored yet, the placeholders are removed, not left in the address.
    LxuRegistration::InsertRegistrationID(request);
    EXPECT_EQ(request, L"http://h/r?id=&again=");
    LxuRegistery key;
    ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine));
    ASSERT_TRUE(key.SetValue("RegistrationID", "AB 12&x\xE9"));
    request = L"http://h/r?id=**regid**&again=**regid**";
    LxuRegistration::InsertRegistrationID(request);
    // The byte 0xE9 becomes the UTF-8 pair C3 A9 before percent encoding; the blank becomes %20
    // and '&' becomes %26.
    EXPECT_EQ(request, L"http://h/r?id=AB%2012%26x%C3%A9&again=AB%2012%26x%C3%A9");
    // The book server's requests name the id by their key; another "**aidee**" is not the id.
    request = L"/m?ISBN=1&RegistrationID=**aidee**&Item=**aidee**";
    LxuRegistration::InsertRegistrationID(request);
    EXPECT_EQ(request, L"/m?ISBN=1&RegistrationID=AB%2012%26x%C3%A9&Item=**aidee**");
    // The folder is deleted when the test ends, so no later test may find the variables still
    // pointing into it.
    unsetenv("LXD_REGISTRY");
    unsetenv("LXD_LOCK_DIR");
}

} // namespace
