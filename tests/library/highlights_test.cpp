// The count of saved highlights and the optimisation of the book's search data at 600: the
// message the host shows meanwhile, the query handler's answer, and what the record keeps.
#include <vector>

#include "LxdBookAttribs.h"
#include "book_fixture.h"
#include "library/LxdBookSeams.h"

using namespace libtest;

namespace {

using Messages = std::vector<std::pair<bool, int>>;

// The stand-in query handler: counts its optimisations, notes whether the host's message was up
// meanwhile, and answers as told.
struct Handler {
    static inline bool answer = true;
    static inline int calls = 0;
    static inline bool messageUp = false;
    static inline Messages* shown = nullptr;
    static bool Optimize(LxdBook&) {
        ++calls;
        messageUp = shown && !shown->empty() && shown->back() == std::pair{true, 1};
        return answer;
    }
};

void ShowMessage(void* context, bool show, eDataMsg message) {
    static_cast<Messages*>(context)->emplace_back(show, static_cast<int>(message));
}

class Highlights : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        saved_ = lxd::GetBookSeams().optimizeQuery;
        Handler::calls = 0;
        Handler::answer = true;
        Handler::shown = &shown_;
        library_->SetDataMsgCallback(ShowMessage, &shown_);
        AddBook({1, L"B1", L"111"});
    }
    void TearDown() override {
        lxd::GetBookSeams().optimizeQuery = saved_;
        Handler::shown = nullptr;
        BookTest::TearDown();
    }
    // The count the book's attribute record holds (-1: none).
    int Stored() {
        LxdBookAttribs record;
        std::wstring folder = L"B1";
        WORD count = 0;
        if (!record.Init(library_.get(), folder, LXD_DRIVE_HARD_DISK) || !record.GetNumOfHilights(count)) return -1;
        return count;
    }
    void Store(WORD count) {
        LxdBookAttribs record;
        std::wstring folder = L"B1";
        ASSERT_TRUE(record.Init(library_.get(), folder, LXD_DRIVE_HARD_DISK));
        ASSERT_TRUE(record.SetNumOfHilights(count));
    }

    Messages shown_;
    bool (*saved_)(LxdBook&) = nullptr;
};

TEST_F(Highlights, BelowTheThresholdTheCountGrowsInMemoryOnly) {
    lxd::GetBookSeams().optimizeQuery = Handler::Optimize;
    Store(598);
    auto book = Open(1);
    ASSERT_EQ(598, book->GetNumOfHilights());
    book->OptimizeHilightQry();
    EXPECT_EQ(599, book->GetNumOfHilights());
    EXPECT_EQ(598, Stored());
    EXPECT_EQ(0, Handler::calls);
    EXPECT_TRUE(shown_.empty());
}

// Closing writes the count back only when the book changed it: a reset that another reader of
// the record made meanwhile stands, while a count the book raised replaces it.
TEST_F(Highlights, ClosingWritesBackOnlyACountTheBookChanged) {
    Store(40);
    {
        auto book = Open(1);
        ASSERT_EQ(40, book->GetNumOfHilights());
        Store(0);
    }
    EXPECT_EQ(0, Stored()) << "the book did not change its count";
    {
        auto book = Open(1);
        book->OptimizeHilightQry();
        Store(7);
    }
    EXPECT_EQ(1, Stored()) << "the book raised its count";
}

TEST_F(Highlights, AtTheThresholdTheHandlerOptimisesWhileTheHostShowsTheMessage) {
    struct Case {
        const char* handler;
        bool present, answer;
        WORD countAfter;
        int storedAfter;
    } const cases[] = {
        {"optimises", true, true, 0, 0},
        {"fails", true, false, 600, 599},
        {"none", false, false, 600, 599},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        lxd::GetBookSeams().optimizeQuery = c.present ? Handler::Optimize : nullptr;
        Handler::answer = c.answer;
        Handler::calls = 0;
        shown_.clear();
        Store(599);
        auto book = Open(1);
        book->OptimizeHilightQry();
        EXPECT_EQ((Messages{{true, 1}, {false, 0}}), shown_);
        EXPECT_EQ(c.present ? 1 : 0, Handler::calls);
        if (c.present) {
            EXPECT_TRUE(Handler::messageUp);
        }
        EXPECT_EQ(c.countAfter, book->GetNumOfHilights());
        EXPECT_EQ(c.storedAfter, Stored());
        if (c.countAfter == 0) continue;
        // Not optimised: the next saved highlight tries again.
        book->OptimizeHilightQry();
        EXPECT_EQ(c.countAfter + 1, book->GetNumOfHilights());
        EXPECT_EQ(c.present ? 2 : 0, Handler::calls);
        EXPECT_EQ(4u, shown_.size());
    }
}

TEST_F(Highlights, ResettingWritesZeroEvenWhenTheCountIsZero) {
    Store(37);
    auto book = Open(1);
    EXPECT_TRUE(book->ResetNumOfHilights());
    EXPECT_EQ(0, book->GetNumOfHilights());
    EXPECT_EQ(0, Stored());
    Store(5); // written behind the book's back
    EXPECT_TRUE(book->ResetNumOfHilights());
    EXPECT_EQ(0, Stored());
}

} // namespace
