#include "lxu/date.h"

#include "lxu/codepage.h"
#include "lxu/numbers.h"
#include "lxu/text.h"

#include <ctime>
#include <string_view>

namespace {

constexpr DWORD kMaxYear = 2147483647; // the sortable zone text adds years to this bound

constexpr const wchar_t* kMonthNames[12] = {L"January",   L"February", L"March",    L"April",
                                            L"May",       L"June",     L"July",     L"August",
                                            L"September", L"October",  L"November", L"December"};

bool IsLeap(DWORD year, bool beforeCommonEra) {
    // 1 BC is the astronomical year 0, 5 BC the year -4, and so on.
    std::int64_t y = beforeCommonEra ? 1 - static_cast<std::int64_t>(year) : year;
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(DWORD year, int month, bool beforeCommonEra) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year, beforeCommonEra) ? 29 : kDays[month - 1];
}

// Reads 1..maxDigits decimal digits at `pos`; false when there are none or too many.
bool ReadNumber(std::wstring_view text, std::size_t& pos, std::size_t maxDigits, std::uint64_t& value) {
    std::size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9') {
        if (pos - start == maxDigits) return false;
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - L'0');
        ++pos;
    }
    return pos > start;
}

std::size_t SkipBlanks(std::wstring_view text, std::size_t pos) {
    while (pos < text.size() && lxu::IsWhitespace(text[pos]))
        ++pos;
    return pos;
}

int MonthFromName(std::wstring_view name) {
    std::wstring lower = WstrToLower(std::wstring(name));
    for (int m = 0; m < 12; ++m) {
        std::wstring full = WstrToLower(kMonthNames[m]);
        if (lower == full || lower == full.substr(0, 3)) return m + 1;
    }
    return 0;
}

std::wstring Padded(DWORD value, std::size_t width) {
    std::wstring digits;
    DWordToWstrDec(digits, value, false);
    if (digits.size() < width) digits.insert(0, width - digits.size(), L'0');
    return digits;
}

} // namespace

LxuDate::LxuDate(bool today) {
    if (!today) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return;
    year_ = static_cast<DWORD>(local.tm_year + 1900);
    month_ = static_cast<BYTE>(local.tm_mon + 1);
    day_ = static_cast<BYTE>(local.tm_mday);
}

void LxuDate::ClearDate() {
    *this = LxuDate();
}

bool LxuDate::SetDate(const std::wstring& input, bool displayForm, bool beforeCommonEra, bool allowPartial,
                      eFillInValue fillIn) {
    std::wstring trimmed(input);
    std::wstring_view text = Crop(trimmed);
    std::uint64_t year = 0, month = 0, day = 0;
    std::size_t pos = 0;
    if (displayForm) {
        if (text.size() > 3 && text.substr(text.size() - 3) == L" BC") {
            beforeCommonEra = true;
            text.remove_suffix(3);
        }
        if (!ReadNumber(text, pos, 2, day)) return false;
        std::size_t nameStart = SkipBlanks(text, pos);
        std::size_t nameEnd = text.find(L' ', nameStart);
        if (nameStart == pos || nameEnd == std::wstring_view::npos) return false;
        month = static_cast<std::uint64_t>(MonthFromName(text.substr(nameStart, nameEnd - nameStart)));
        pos = SkipBlanks(text, nameEnd);
        if (month == 0 || !ReadNumber(text, pos, 10, year)) return false;
    } else {
        if (!ReadNumber(text, pos, 10, year)) return false;
        bool monthGiven = pos < text.size() && text[pos] == L'-';
        if (monthGiven && !ReadNumber(text, ++pos, 2, month)) return false;
        bool dayGiven = monthGiven && pos < text.size() && text[pos] == L'-';
        if (dayGiven && !ReadNumber(text, ++pos, 2, day)) return false;
        if (!dayGiven) {
            if (!allowPartial || fillIn == LXU_FILL_IN_NONE) return false;
            bool end = fillIn == LXU_FILL_IN_END;
            if (!monthGiven) month = end ? 12 : 1;
            if (month >= 1 && month <= 12)
                day = end ? static_cast<std::uint64_t>(DaysInMonth(static_cast<DWORD>(year),
                                                                   static_cast<int>(month), beforeCommonEra))
                          : 1;
        }
    }
    if (pos != text.size()) return false;
    if (year == 0 || year > kMaxYear || month < 1 || month > 12 || day < 1 ||
        day > static_cast<std::uint64_t>(
                  DaysInMonth(static_cast<DWORD>(year), static_cast<int>(month), beforeCommonEra)))
        return false;
    year_ = static_cast<DWORD>(year);
    month_ = static_cast<BYTE>(month);
    day_ = static_cast<BYTE>(day);
    beforeCommonEra_ = beforeCommonEra;
    return true;
}

void LxuDate::GetDate(std::wstring& text, bool displayForm) const {
    text.clear();
    if (IsCleared()) return;
    if (displayForm) {
        DWordToWstrDec(text, day_, false);
        text += L' ';
        text += kMonthNames[month_ - 1];
        text += L' ';
        text += Padded(year_, 1);
        if (beforeCommonEra_) text += L" BC";
        return;
    }
    if (beforeCommonEra_) text += L'-';
    text += Padded(year_, 4) + L'-' + Padded(month_, 2) + L'-' + Padded(day_, 2);
}
