// Date conversion with a picture: C, Y, M and D mark where century, year, month and day stand.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include <xbase/engine.h>

namespace {

constexpr const char* kMonths[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                     "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

int DaysIn(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// A month written as a name: at least three letters of it, any letter case.
int MonthOfName(const std::string& text) {
    std::string t;
    for (char c : text)
        if (c != ' ') t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (t.size() < 3) return 0;
    for (int m = 0; m < 12; ++m)
        if (std::strncmp(kMonths[m], t.c_str(), t.size()) == 0) return m + 1;
    return 0;
}

bool Digits(const std::string& s, int& value) {
    if (s.empty()) return false;
    value = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

int date4init(char* result, const char* value, const char* picture) {
    if (!result) return -1;
    std::memset(result, ' ', 8);
    if (!value) return -1;
    std::size_t valueLen = std::strlen(value);
    if (!picture) {
        std::memcpy(result, value, valueLen < 8 ? valueLen : 8);
        return 0;
    }
    std::string century, year, month, day;
    for (std::size_t i = 0; picture[i] && i < valueLen; ++i) {
        char p = static_cast<char>(std::toupper(static_cast<unsigned char>(picture[i])));
        char v = value[i];
        if (p == 'C')
            century += v;
        else if (p == 'Y')
            year += v;
        else if (p == 'M')
            month += v;
        else if (p == 'D')
            day += v;
    }
    int y = 0, m = 0, d = 0, c = 0;
    if (year.size() == 4 && century.empty()) {
        century = year.substr(0, 2);
        year = year.substr(2);
    }
    if (!Digits(year, y) || year.size() != 2) return -1;
    if (century.empty())
        c = y < 50 ? 20 : 19; // two-digit years pivot at 50
    else if (!Digits(century, c) || century.size() != 2)
        return -1;
    if (month.size() > 2)
        m = MonthOfName(month);
    else if (!Digits(month, m))
        return -1;
    if (!Digits(day, d) || m < 1 || m > 12 || d < 1 || d > DaysIn(c * 100 + y, m)) return -1;
    char out[48];
    std::snprintf(out, sizeof out, "%02d%02d%02d%02d", c, y, m, d);
    std::memcpy(result, out, 8);
    return 0;
}
