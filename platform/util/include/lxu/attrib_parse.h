#pragma once
// The name and attributes of one tag of an HTML text.
#include "lxu/export.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LXU_API LxuAttribParse {
public:
    struct Attribute {
        std::string name;  // as written
        std::string value; // as written, without its quotes (empty when it has none)
        bool hasValue = false;
    };

    // Parses the tag that begins with the "<" at `start` (text that holds no tag there gives an
    // empty name and no attributes). A wide text is read one character per byte, characters the
    // code page cannot hold as "?", so that positions agree with the wide text.
    explicit LxuAttribParse(std::string_view text, std::size_t start = 0);
    explicit LxuAttribParse(std::wstring_view text, std::size_t start = 0);

    // The tag's name as written ("/" and "!" excluded for end tags and markup).
    const std::string& Tag() const { return tag_; }
    // The value of the first attribute of that name (any case): quotes removed, references to
    // ASCII characters ("&amp;", "&quot;", "&#34;", "&#x26;") decoded, every other reference left
    // as written; empty when the tag has no such attribute.
    std::string ValueOf(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::string ClassOf() const { return ValueOf("class"); }
    std::string StyleOf() const { return ValueOf("style"); }
    // Position of the tag's closing ">" in the text; npos when the text ends first.
    std::size_t ClosePosition() const { return close_; }
    const std::vector<Attribute>& Attributes() const { return attributes_; }

    // Decodes the references to ASCII characters in an attribute value.
    static std::string DecodeValue(std::string_view raw);

private:
    void Parse(std::string_view text, std::size_t start);

    std::string tag_;
    std::size_t close_ = std::string_view::npos;
    std::vector<Attribute> attributes_;
};
