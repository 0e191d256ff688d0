#pragma once
// The text of one field of a document as the full-text engine reads it: "TITLE" (the display
// name), "MEDIA" (the media type as a number) or "TEXT" (a zone-tagged HTML document), prepared
// once and then read in pieces.
//
// The TEXT of an article: "<HTML><HEAD>", the zones made of the article's leading markers
// ("<!AUTHOR=Smith;Jones>" becomes "<author>XXXSmithXXX;XXXJonesXXX</author>", the marker leaves
// the body), the media zones (MEDIA, ALLMEDIA for a gallery item, ST), "</HEAD><BODY>", the
// article's name, a blank, its HTML, "</BODY></HTML>". A binder item's TEXT is its media zones
// followed by the plain text of its saved pages. Every zone value is wrapped in "XXX" on both
// sides, so that a query can ask for a whole value.
#include <cstdint>
#include <string>

class LxdLQMediaDO;
class LxdMediaDO;
class LxdUrlMediaDO;
class LxuDate;
enum eFillInValue : std::int32_t;

class LxdSearchFieldText {
public:
    // The fields, by number.
    enum Field : int { kTitle = 1, kMedia = 2, kText = 3, kNone = 4 };

    // Without a media object: for the builders and the date texts only.
    LxdSearchFieldText() = default;
    // Over a media object (not owned): a binder item (LxdUrlMediaDO) or an article.
    explicit LxdSearchFieldText(LxdMediaDO* media);

    // Prepares the field of index 0 ("TITLE"), 1 ("MEDIA") or 2 ("TEXT"), once; any other index
    // reads as empty and gives false.
    bool Prepare(int index);
    // Copies min(n, length - offset) bytes of the prepared text from `offset`; the count.
    std::uint32_t Read(char* buffer, std::uint32_t n, std::uint32_t offset) const;
    // Read from the read position, which advances by the count.
    std::uint32_t ReadNext(char* buffer, std::uint32_t n);
    std::uint32_t GetLength() const { return static_cast<std::uint32_t>(m_text.size()); }
    Field GetField() const { return m_field; }
    // The prepared narrow text.
    const std::string& GetText() const { return m_text; }

    // The builders of the document text.
    std::wstring BuildArticleDocument(std::wstring html);
    // Moves the article's leading markers out of `html` into zones appended to `out`. The scan
    // stops at a marker without "=" or ">", at "embedded", at a name of several words without
    // "(date)", and at a name that holds ">" (which would read across the marker's end).
    void BuildMarkerZones(std::wstring& html, std::wstring& out);
    std::wstring BuildMediaZones();
    std::wstring BuildPlainDocument(const std::wstring& text);
    // Each piece between separators cleaned and wrapped in "XXX"; separators kept.
    static std::wstring BuildZoneValue(const std::wstring& value, const std::wstring& separator);
    // "<baseStart>..</baseStart><baseEnd>..</baseEnd>" of a "start|end" value; empty without "|".
    static std::wstring BuildDateZone(const std::wstring& name, std::size_t at, const std::wstring& value);
    // A date of the text; a leading "-" marks a year before the common era.
    static LxuDate ParseZoneDate(const std::wstring& text, eFillInValue fillIn);
    // Mode 2: "M05D03" (month and day); any other: "2147485637M05D03", the year counted from
    // 2147483647 up for the common era and down before it, so that dates compare as text.
    static std::wstring FormatZoneDate(const LxuDate& date, int mode);

private:
    std::uint32_t m_position = 0;
    bool m_prepared = false;
    std::string m_text;
    Field m_field = kNone;
    LxdMediaDO* m_media = nullptr;
    LxdLQMediaDO* m_article = nullptr;
    LxdUrlMediaDO* m_binderItem = nullptr;
};
