// The builders of the document text: marker zones, zone values, date zones and media zones.
#include <gtest/gtest.h>

#include "LxdUrlMediaDO.h"
#include "lxu/date.h"
#include "search/LxdSearchFieldText.h"

namespace {

// Checks how the text handed to the index is put together. Leading markers are cut from the HTML
// and become zones, whose values are split, cleaned and wrapped in XXX. Dates are written so that
// comparing them as text gives their order in time. A period marker joins these steps: its two
// halves are filled in as a start and an end, so "-500|1200" runs from M01D01 of the first year to
// M12D31 of the last.
TEST(MarkerZones, LeadingMarkersBecomeZonesUntilOneStopsTheScan) {
    struct Case {
        const wchar_t* html;
        const wchar_t* zones;
        const wchar_t* body;
    } cases[] = {
        {L"<!AUTHOR=Smith;Jones><p>x", L"<author>XXXSmithXXX;XXXJonesXXX</author>", L"<p>x"},
        {L"<!A=1><!B=2>text", L"<a>XXX1XXX</a><b>XXX2XXX</b>", L"text"},
        // "embedded" markers belong to embedded media; they and every later marker stay.
        {L"<!EMBEDDED=12><!A=1>t", L"", L"<!EMBEDDED=12><!A=1>t"},
        {L"<!A=1><!embedded=3><!B=2>", L"<a>XXX1XXX</a>", L"<!embedded=3><!B=2>"},
        // A name of several words without "(date)" stops the scan.
        {L"<!Two Words=x><!A=1>", L"", L"<!Two Words=x><!A=1>"},
        // A name that holds ">" would read across its marker's end: the scan stops, nothing cut.
        {L"<!pSTART>x=1<p>keep", L"", L"<!pSTART>x=1<p>keep"},
        {L"<!A=1><!p3>text=here", L"<a>XXX1XXX</a>", L"<!p3>text=here"},
        {L"<!A=1", L"", L"<!A=1"},
        {L"<!A>", L"", L"<!A>"},
        {L"no markers", L"", L"no markers"},
        {L"<!Period (date)=-500|1200>b", L"<periodStart>2147483147M01D01</periodStart><periodEnd>2147484847M12D31</periodEnd>",
         L"b"},
        {L"<!Period (date)=1990>b", L"", L"b"},
    };
    for (const auto& c : cases) {
        LxdSearchFieldText text;
        std::wstring html = c.html, zones;
        // Both arguments are changed: the HTML loses the markers that were used, and zones built
        // before a stop are kept. A period without "|", such as 1990, is cut but gives no zone.
        text.BuildMarkerZones(html, zones);
        EXPECT_EQ(c.zones, zones) << c.html;
        EXPECT_EQ(c.body, html) << c.html;
    }
}

TEST(ZoneValues, PiecesAreCleanedAndWrapped) {
    struct Case {
        const wchar_t* value;
        const wchar_t* wrapped;
    } cases[] = {
        {L"Smith;Jones", L"XXXSmithXXX;XXXJonesXXX"}, {L"", L""}, {L"a;", L"XXXaXXX;"},
        {L" O'Brien, Jr. ", L"XXXOBrien JrXXX"},     {L";b", L"XXXXXX;XXXbXXX"},
    };
    // An empty piece before a separator is still wrapped, so ";b" starts with XXXXXX, while an
    // empty last piece adds nothing, as in "a;".
    for (const auto& c : cases) EXPECT_EQ(c.wrapped, LxdSearchFieldText::BuildZoneValue(c.value, L";")) << c.value;
}

TEST(ZoneDates, DatesCompareAsTextAcrossTheEras) {
    const LxuDate may = LxdSearchFieldText::ParseZoneDate(L" 1990-05-03 ", LXU_FILL_IN_START);
    // The year is shifted by 2147483647, so 1990 becomes 2147485637 and -500 becomes 2147483147.
    // Years before and after the era thus have ten digits and no sign.
    EXPECT_EQ(L"2147485637M05D03", LxdSearchFieldText::FormatZoneDate(may, 1));
    // Part 2 leaves the year out.
    EXPECT_EQ(L"M05D03", LxdSearchFieldText::FormatZoneDate(may, 2));
    const LxuDate start = LxdSearchFieldText::ParseZoneDate(L"-500", LXU_FILL_IN_START);
    const LxuDate end = LxdSearchFieldText::ParseZoneDate(L"-500", LXU_FILL_IN_END);
    EXPECT_EQ(L"2147483147M01D01", LxdSearchFieldText::FormatZoneDate(start, 1));
    EXPECT_EQ(L"2147483147M12D31", LxdSearchFieldText::FormatZoneDate(end, 1));
    const std::wstring ordered[] = {
        LxdSearchFieldText::FormatZoneDate(LxdSearchFieldText::ParseZoneDate(L"-2000", LXU_FILL_IN_START), 1),
        LxdSearchFieldText::FormatZoneDate(start, 1),
        LxdSearchFieldText::FormatZoneDate(LxdSearchFieldText::ParseZoneDate(L"1", LXU_FILL_IN_START), 1),
        LxdSearchFieldText::FormatZoneDate(may, 1),
    };
    for (std::size_t i = 1; i < std::size(ordered); ++i) EXPECT_LT(ordered[i - 1], ordered[i]);
}

// A binder item's text: its media zones, then the text, with no HTML frame.
TEST(PlainDocument, BinderItemHasMediaZonesAndNoFrame) {
    LxdUrlMediaDO item;
    LxdSearchFieldText text(&item);
    const std::wstring document = text.BuildPlainDocument(L"saved page words");
    EXPECT_EQ(0u, document.find(L"<MEDIA>XXX12XXX</MEDIA>")) << std::string(document.begin(), document.end());
    EXPECT_EQ(std::wstring::npos, document.find(L"<HTML>"));
    EXPECT_NE(std::wstring::npos, document.find(L"<ST>"));
    // The text is 16 characters long, so finding it there proves that nothing follows it.
    EXPECT_EQ(document.size() - 16, document.rfind(L"saved page words"));
}

TEST(FieldText, UnknownFieldReadsEmpty) {
    LxdSearchFieldText text;
    // After a refused field nothing is prepared, so Read reports 0 bytes.
    EXPECT_FALSE(text.Prepare(3));
    EXPECT_EQ(LxdSearchFieldText::kNone, text.GetField());
    char buffer[4] = {};
    EXPECT_EQ(0u, text.Read(buffer, 4, 0));
}

} // namespace
