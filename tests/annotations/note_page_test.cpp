// The note's own page in a real library's book: its file inside the output folder whatever the
// book's ISBN holds, its name without folder and counter, and the unframed form for a binder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "LxdAnnotationDO.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdDisplayMode.h"
#include "LxdLibrary.h"
#include "LxdUserPreferences.h"
#include "article_fixture.h"

namespace {

namespace fs = std::filesystem;

// A note placed in the book and its library as the object's records would place it.
class PageNote : public LxdAnnotationDO {
public:
    PageNote(LxdLibrary* library, LxdBook* book, DWORD id) {
        m_library = library;
        m_book = book;
        LxdDOID noteID(id);
        SetID(&noteID);
        SetName(L"Tip");
    }
};

std::set<fs::path> FilesUnder(const fs::path& root) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(entry.path());
    return files;
}

class NotePage : public arttest::ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        LxdUserPreferences* prefs = library_->GetUserPrefs();
        ASSERT_NE(prefs, nullptr);
        ASSERT_TRUE(prefs->SetAnnotationDisplayType(static_cast<eAnnotationDisplayType>(2)));
    }
};

TEST_F(NotePage, LandsInsideTheOutputFolderWhateverTheISBNHolds) {
    const struct {
        std::wstring isbn;
        std::wstring stem; // the page's name without counter and extension
    } cases[] = {
        {L"X1", L"an7X1"},
        {L"../up", L"an7.._up"},
        {L"a/b", L"an7a_b"},
        {L"..\\..\\w", L"an7.._.._w"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.isbn.begin(), c.isbn.end()));
        ASSERT_NE(Book().GetBookDO(), nullptr);
        Book().GetBookDO()->SetISBN(c.isbn);
        PageNote note(library_.get(), &Book(), 7);
        note.SetDisplayMode(DM_DISPLAY);
        EXPECT_EQ(note.GetFileName(), c.stem + L".htm");

        const std::set<fs::path> before = FilesUnder(Root());
        std::wstring dir = OutputFolder().wstring() + L"/", result, extra;
        ASSERT_TRUE(note.PrepareData(dir, result, extra, false, nullptr));
        std::set<fs::path> added;
        for (const auto& file : FilesUnder(Root()))
            if (!before.count(file)) added.insert(file);
        ASSERT_EQ(added.size(), 1u);
        const fs::path page = *added.begin();
        EXPECT_EQ(page.parent_path(), OutputFolder());
        // On screen the library's file counter stands between the ISBN and the extension.
        const std::wstring name = page.filename().wstring();
        EXPECT_EQ(name, c.stem + library_->GetFileCount() + L".htm");
        EXPECT_EQ(result, L"file://" + page.wstring());
        fs::remove(page);
    }
}

TEST_F(NotePage, ABinderGetsTheHtmlUnframedAndNoFile) {
    PageNote note(library_.get(), &Book(), 7);
    note.SetDisplayMode(DM_BINDER);
    const std::set<fs::path> before = FilesUnder(Root());
    std::wstring dir = OutputFolder().wstring() + L"/", result = L"stale", extra;
    ASSERT_TRUE(note.PrepareData(dir, result, extra, false, nullptr));
    EXPECT_EQ(result, note.PrepareData(true));
    EXPECT_EQ(result.find(L"<HTML"), std::wstring::npos);
    EXPECT_EQ(FilesUnder(Root()), before);
}

// A prompt that answers as told and notes the book name it was asked for.
struct DiskPrompt {
    bool answer = false;
    std::vector<std::wstring> asked;
    static bool Ask(void* context, std::wstring& name, eCdErrType, bool, bool, LxdBook*) {
        auto* prompt = static_cast<DiskPrompt*>(context);
        prompt->asked.push_back(name);
        return prompt->answer;
    }
};

TEST_F(NotePage, AnUnavailableBookAsksForItsDiskAndARefusalWritesNothing) {
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        DiskPrompt prompt{answer, {}};
        library_->SetSwapCD_Callback(&DiskPrompt::Ask, &prompt);
        Book().SetIsAvailable(false);
        PageNote note(library_.get(), &Book(), 7);
        note.SetDisplayMode(DM_BINDER);
        std::wstring dir = OutputFolder().wstring() + L"/", result = L"stale", extra;
        EXPECT_EQ(note.PrepareData(dir, result, extra, false, nullptr), answer);
        EXPECT_EQ(prompt.asked, std::vector<std::wstring>{Book().GetBookName()});
        if (!answer) {
            EXPECT_EQ(result, L"stale");
        }
    }
}

} // namespace
