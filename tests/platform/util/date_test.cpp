#include "lxu/date.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

std::wstring Text(const LxuDate& date, bool displayForm) {
    std::wstring text = L"stale";
    date.GetDate(text, displayForm);
    return text;
}

} // namespace

TEST(LxuDate, StoredFormRoundTripsAndFitsTenCharacters) {
    struct Case {
        std::wstring text;
        DWORD year;
        int month, day;
        std::wstring stored, display;
    } cases[] = {
        {L"1990-05-03", 1990, 5, 3, L"1990-05-03", L"3 May 1990"},
        {L" 2000-02-29 ", 2000, 2, 29, L"2000-02-29", L"29 February 2000"},
        {L"1999-12-31", 1999, 12, 31, L"1999-12-31", L"31 December 1999"},
        {L"1990-5-3", 1990, 5, 3, L"1990-05-03", L"3 May 1990"},
        {L"0800-01-01", 800, 1, 1, L"0800-01-01", L"1 January 800"},
    };
    for (const auto& c : cases) {
        LxuDate date;
        ASSERT_TRUE(date.SetDate(c.text, false, false, false, LXU_FILL_IN_NONE)) << c.text;
        EXPECT_EQ(date.GetYear(), c.year);
        EXPECT_EQ(date.GetMonth(), c.month);
        EXPECT_EQ(date.GetDay(), c.day);
        EXPECT_EQ(Text(date, false), c.stored);
        EXPECT_EQ(Text(date, true), c.display);
        LxuDate back;
        EXPECT_TRUE(back.SetDate(Text(date, false), false, false, false, LXU_FILL_IN_NONE));
        EXPECT_EQ(back, date);
        EXPECT_TRUE(back.SetDate(Text(date, true), true, false, false, LXU_FILL_IN_NONE));
        EXPECT_EQ(back, date);
    }
}

TEST(LxuDate, InvalidTextsAreRefusedAndLeaveTheDate) {
    LxuDate date;
    ASSERT_TRUE(date.SetDate(L"2001-07-04", false, false, false, LXU_FILL_IN_NONE));
    const LxuDate before = date;
    for (const wchar_t* text : {L"1990-02-30", L"1900-02-29", L"1990-13-01", L"1990-00-10", L"0000-01-01",
                                L"1990-05-03x", L"1990/05/03", L"abc", L"", L"1990", L"1990-05",
                                L"-1990-05-03", L"99999999999-01-01", L"1990-123-01"}) {
        EXPECT_FALSE(date.SetDate(text, false, false, false, LXU_FILL_IN_START)) << text;
        EXPECT_EQ(date, before) << text;
    }
    for (const wchar_t* text : {L"31 June 1990", L"3 Mai 1990", L"May 3 1990", L"3 May"})
        EXPECT_FALSE(date.SetDate(text, true, false, false, LXU_FILL_IN_NONE)) << text;
    EXPECT_EQ(date, before);
}

TEST(LxuDate, PartialDatesAreCompletedByTheFillIn) {
    struct Case {
        std::wstring text;
        eFillInValue fill;
        bool ok;
        std::wstring stored;
    } cases[] = {
        {L"1990", LXU_FILL_IN_START, true, L"1990-01-01"},
        {L"1990", LXU_FILL_IN_END, true, L"1990-12-31"},
        {L"1996-02", LXU_FILL_IN_END, true, L"1996-02-29"},
        {L"1997-02", LXU_FILL_IN_END, true, L"1997-02-28"},
        {L"1997-04", LXU_FILL_IN_START, true, L"1997-04-01"},
        {L"1997-05-06", LXU_FILL_IN_END, true, L"1997-05-06"},
        {L"1990", LXU_FILL_IN_NONE, false, L""},
        {L"1990-13", LXU_FILL_IN_END, false, L""},
    };
    for (const auto& c : cases) {
        LxuDate date;
        EXPECT_EQ(date.SetDate(c.text, false, false, true, c.fill), c.ok) << c.text;
        EXPECT_EQ(Text(date, false), c.stored) << c.text;
    }
}

TEST(LxuDate, DatesBeforeTheCommonEra) {
    LxuDate start, end;
    ASSERT_TRUE(start.SetDate(L"500", false, true, true, LXU_FILL_IN_START));
    ASSERT_TRUE(end.SetDate(L"5-02", false, true, true, LXU_FILL_IN_END));
    EXPECT_TRUE(start.IsBeforeCommonEra());
    EXPECT_EQ(start.GetYear(), 500u);
    EXPECT_EQ(Text(start, false), L"-0500-01-01");
    EXPECT_EQ(Text(start, true), L"1 January 500 BC");
    // 5 BC is a leap year of the proleptic calendar (astronomical year -4).
    EXPECT_EQ(Text(end, false), L"-0005-02-29");
    LxuDate parsed;
    ASSERT_TRUE(parsed.SetDate(L"1 jan 500 BC", true, false, false, LXU_FILL_IN_NONE));
    EXPECT_EQ(parsed, start);
}

TEST(LxuDate, TodayClearAndCopies) {
    std::time_t before = std::time(nullptr);
    LxuDate today(true);
    std::time_t after = std::time(nullptr);
    auto matches = [&today](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return today.GetYear() == static_cast<DWORD>(local.tm_year + 1900) &&
               today.GetMonth() == local.tm_mon + 1 && today.GetDay() == local.tm_mday;
    };
    EXPECT_TRUE(matches(before) || matches(after));
    EXPECT_FALSE(today.IsCleared());
    EXPECT_EQ(Text(today, false).size(), 10u);

    LxuDate copy = today;
    today.ClearDate();
    EXPECT_TRUE(today.IsCleared());
    EXPECT_EQ(Text(today, false), L"");
    EXPECT_EQ(Text(today, true), L"");
    EXPECT_FALSE(copy.IsCleared());
    EXPECT_TRUE(LxuDate().IsCleared());
    EXPECT_TRUE(LxuDate(false).IsCleared());
}
