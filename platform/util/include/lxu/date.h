#pragma once
// A calendar date (Gregorian, years of either era) with its stored and displayed text forms.
#include "lxu/export.h"
#include "lxu/types.h"

#include <cstdint>
#include <string>

// How SetDate completes a date given as a year, or a year and a month.
enum eFillInValue : std::int32_t {
    LXU_FILL_IN_NONE = 0, // incomplete dates are refused
    LXU_FILL_IN_END = 1,  // the last month and day of the period (the end of a range)
    LXU_FILL_IN_START = 2 // the first month and day of the period (the start of a range)
};

// A date, or no date at all (cleared). Copies are independent values.
//
// Text forms (GetDate, SetDate): stored form "YYYY-MM-DD" (at least four year digits; ten
// characters for the years 1000-9999, so it fits the ten-character date fields), and display form
// "3 May 1990". A date before the common era is written with "-" before the stored form and " BC"
// after the display form. A cleared date has an empty text.
class LXU_API LxuDate {
public:
    // A cleared date.
    LxuDate() = default;
    // Today's local date when `today` is true, else a cleared date.
    explicit LxuDate(bool today);

    void ClearDate();
    bool IsCleared() const { return year_ == 0; }

    // Sets the date from text in the display form (displayForm true: "3 May 1990", the month name
    // in English, full or its first three letters, in any letter case) or the stored form
    // ("1990-05-03"). beforeCommonEra marks the year as one before the common era. With
    // allowPartial a stored-form text may stop after the year or the month ("1990", "1990-05"),
    // completed by fillIn. White space around the text is ignored. False, the date unchanged, for a
    // text that is no valid date (month 1-12, the day within its month, a year from 1).
    bool SetDate(const std::wstring& text, bool displayForm, bool beforeCommonEra, bool allowPartial,
                 eFillInValue fillIn);

    // The date's text in the display form (true) or the stored form (false); empty when cleared.
    void GetDate(std::wstring& text, bool displayForm) const;

    // Year (from 1; 0 when cleared), month 1-12 and day 1-31, and the era.
    DWORD GetYear() const { return year_; }
    BYTE GetMonth() const { return month_; }
    BYTE GetDay() const { return day_; }
    bool IsBeforeCommonEra() const { return beforeCommonEra_; }

    bool operator==(const LxuDate&) const = default;

private:
    DWORD year_ = 0;
    BYTE month_ = 0;
    BYTE day_ = 0;
    bool beforeCommonEra_ = false;
};
