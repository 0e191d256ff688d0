#include "lxu/exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Raises with a pointer to a string that dies while the exception unwinds, as the table layer
// does with its path argument.
[[noreturn]] void RaiseWithLocalText(eExceptionType type) {
    auto path = std::make_unique<std::wstring>(L"/data/books/tree");
    LxuException e(type, path.get());
    path->assign(L"overwritten before it is freed");
    path.reset();
    throw e;
}

} // namespace

TEST(LxuException, OwnsACopyOfItsText) {
    try {
        RaiseWithLocalText(LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED);
        FAIL() << "no exception";
    } catch (const LxuException& e) {
        EXPECT_EQ(e.GetType(), 9);
        EXPECT_EQ(e.GetText(), L"/data/books/tree");
        EXPECT_STREQ(e.what(), "LxuException 9: /data/books/tree");
    }
}

TEST(LxuException, CopiesOutliveTheOriginalAndCatchAsStdException) {
    std::unique_ptr<LxuException> original;
    {
        std::wstring text = L"caf\u00e9";
        original = std::make_unique<LxuException>(LXU_EXCEPTION_MEDIA_QUERY_TABLE_MISSING, &text);
    }
    LxuException copy = *original;
    original.reset();
    try {
        throw copy;
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "LxuException 13: caf\xe9");
    }
    EXPECT_EQ(copy.GetText(), L"caf\u00e9");
}

TEST(LxuException, NullTextIsEmpty) {
    LxuException e(LXU_EXCEPTION_DVD_MISSING, nullptr);
    EXPECT_EQ(e.GetType(), 6);
    EXPECT_TRUE(e.GetText().empty());
    EXPECT_STREQ(e.what(), "LxuException 6");
}
