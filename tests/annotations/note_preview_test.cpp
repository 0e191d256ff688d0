// The style preview of a note: the template read from the annotations INI file part by part,
// filled with escaped sample values and framed as a page of its own; and what a note without
// library gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "LxdAnnotationDO.h"
#include "LxdDisplayMode.h"
#include "lxu/files.h"
#include "test_support.h"

namespace {

const char kIni[] =
    "[S]\n"
    "Attribute1=**icon**|**HearaShem**|**HearaTochen**|\n"
    "Attribute2=**HearaYetziraTavit** **HearaYetzira** **HearaShinui**|**ChavilaShem**|**ChavilaTeur**|"
    "**ChavilaYetzira**|**ChavilaMechaberTavit** **ChavilaMechaber**|**ButtonEdit****ButtonDelete****ButtonFormat**|"
    "**HearaShem**\n"
    "Attribute4=never read\n"
    "[Ten]\n"
    "Attribute1=1\nAttribute2=2\nAttribute3=3\nAttribute4=4\nAttribute5=5\nAttribute6=6\nAttribute7=7\n"
    "Attribute8=8\nAttribute9=9\nAttribute:=X\nAttribute10=Y\n";

class NotePreview : public ::testing::Test {
protected:
    void SetUp() override {
        ini_ = dir_.path() / "annotations.ini";
        std::ofstream(ini_) << kIni;
        setenv("LXD_ANNOTATIONS_INI", ini_.c_str(), 1);
    }
    void TearDown() override { unsetenv("LXD_ANNOTATIONS_INI"); }

    // The preview of `style`: its answer, its result and the page written.
    struct Preview {
        bool ok;
        std::wstring result;
        std::wstring page;
    };
    Preview Run(std::wstring style, std::wstring name, std::wstring content, std::wstring packet,
                std::wstring description, std::wstring author) {
        LxdAnnotationDO note;
        std::wstring dir = dir_.wstr(), result = L"stale";
        Preview p{note.PrepareDataSample(dir, style, result, name, content, packet, description, author), result, {}};
        ReadFileToWstring((dir_.path() / "AnnotationSample.htm").wstring(), p.page);
        return p;
    }

    lxdtest::TempDir dir_;
    std::filesystem::path ini_;
};

std::wstring Today() {
    std::wstring text;
    LxuDate(true).GetDate(text, true);
    return text;
}

TEST_F(NotePreview, FillsEveryTokenWithEscapedSamplesInsideThePageFrame) {
    const Preview p = Run(L"S", L"<b>Tip</b>", L"a\tb\n'c'", L"P&Q", L"\"d\"", L"<img src=x onerror=y>");
    ASSERT_TRUE(p.ok);
    // On screen the result is the page as a "file:" address.
    EXPECT_EQ(p.result, L"file://" + (dir_.path() / "AnnotationSample.htm").wstring());
    const std::wstring day = Today();
    const std::wstring filled = L"<IMG SRC= \"Annotation\" border=0></A>|&lt;b&gt;Tip&lt;/b&gt;|a\tb\n&#39;c&#39;|"
                                L"Created: " + day + L" " + day + L"|P&amp;Q|&quot;d&quot;|" + day +
                                L"|Author: &lt;img src=x onerror=y&gt;||&lt;b&gt;Tip&lt;/b&gt;";
    EXPECT_EQ(p.page, L"<HTML><HEAD>\r\n</HEAD>\r\n<BODY LEFTMARGIN=0 TOPMARGIN=0>\r\n" + filled + L"</BODY></HTML>");
}

TEST_F(NotePreview, ReadsPartsUpToTheFirstMissingKeyTheTenthUnderAColon) {
    const Preview p = Run(L"Ten", L"", L"", L"", L"", L"");
    ASSERT_TRUE(p.ok);
    EXPECT_NE(p.page.find(L"\r\n123456789X</BODY>"), std::wstring::npos) << p.page;
}

TEST_F(NotePreview, AStyleWithoutTemplateWritesNothing) {
    for (const std::wstring style : {L"", L"Unknown"}) {
        const Preview p = Run(style, L"n", L"c", L"p", L"d", L"a");
        EXPECT_FALSE(p.ok) << std::string(style.begin(), style.end());
        EXPECT_EQ(p.result, L"");
        EXPECT_FALSE(std::filesystem::exists(dir_.path() / "AnnotationSample.htm"));
    }
    unsetenv("LXD_ANNOTATIONS_INI");
    setenv("LXD_ANNOTATIONS_INI", (dir_.path() / "missing.ini").c_str(), 1);
    EXPECT_FALSE(Run(L"S", L"n", L"c", L"p", L"d", L"a").ok);
}

// Without library a note has no preferences: no block, no page, no file name; its place follows
// its paragraph alone.
TEST(NoteWithoutLibrary, GivesNoBlockNoPageAndThePlaceOfItsParagraph) {
    LxdAnnotationDO note;
    note.SetName(L"Tip");
    LxdDOID id(7);
    note.SetID(&id);
    note.SetArticleID(3);
    EXPECT_EQ(note.PrepareData(true), L"");
    EXPECT_EQ(note.PrepareData(false), L"");
    std::wstring dir = L"/tmp/", result, extra;
    EXPECT_FALSE(note.PrepareData(dir, result, extra, false, nullptr));
    EXPECT_EQ(note.GetFileName(), L"");
    EXPECT_EQ(static_cast<int>(note.GetAnnotationPlace()), 1);
    note.SetParagraphNo(2);
    EXPECT_EQ(static_cast<int>(note.GetAnnotationPlace()), 3);
}

} // namespace
