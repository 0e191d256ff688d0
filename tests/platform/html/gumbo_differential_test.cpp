// Start tags against an HTML5 reference tokenizer: for every element the reference builds from a
// tag of the input, the parser reports a start tag at the same offset with the same name and
// attributes (letter case of names aside).
#include "recorder.h"

#include "lxu/attrib_parse.h"

#include <gtest/gtest.h>
#include <gumbo.h>

#include <cctype>
#include <map>
#include <random>

namespace {

// Generates random pages, parses them with Gumbo and with the parser under test, and compares the
// start tags of both. Collect walks Gumbo's tree and files names and raw attribute values under
// the byte offset of their tag, the recorder's events are indexed by the same offsets, and the two
// are matched there. Names are lowered on both sides before comparison. The check runs one way: a
// start tag that only the parser under test reports is no failure, as HTML5 tree building drops
// some tags, such as a td outside a table.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A random web-like page in UTF-8: mixed case, every kind of attribute value, entities, stray
// "<", CR LF, comments, raw text with "</" inside, self-closed and void tags.
std::string WebLikePage(std::mt19937& rng) {
    // Works on arrays of any length, as std::size takes the length from the type.
    auto pick = [&](auto const& list) { return list[rng() % std::size(list)]; };
    static const char* const kTags[] = {"div", "P", "span", "a", "B", "i", "em", "Table", "tr", "td", "ul", "li",
                                        "h1", "font", "center", "img", "br", "hr", "input", "label", "form"};
    static const char* const kNames[] = {"class", "ID", "href", "style", "title", "data-x", "onClick", "width",
                                         "alt", "src"};
    // The quotes are part of the entries and go into the page as they stand. A ">" or "<i>" within
    // quotes must not end the tag or start a new one.
    static const char* const kValues[] = {"\"a > b\"", "'q\"r'", "x", "\"http://h/p?a=1&amp;b=2\"", "''",
                                          "\"\xC3\xA9t\xC3\xA9\"", "50%", "\"<i>\"", "a/b"};
    static const char* const kTexts[] = {"Text ", "&copy; &amp; &#233; ", "a < b ", "<3 ", "\r\n", "\n",
                                         "caf\xC3\xA9 \xE2\x82\xAC ", "5 > 4 ", "x&y "};
    // Most of these hold text that looks like markup inside a comment or a raw text element, where
    // it must not be taken for a tag.
    static const char* const kOther[] = {"<!-- c -->", "<!-- a <b> -->", "<!---->", "<?xml x?>",
                                         "<script>var s=\"</div>\"; if(a<b){}</script>",
                                         "<style>p>a{color:red}</style>", "<textarea>a <b> c</textarea>",
                                         "<title>T <i>x</i></title>", "</ 3>"};
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>";
    const int pieces = 40 + static_cast<int>(rng() % 80);
    for (int i = 0; i < pieces; ++i) {
        switch (rng() % 5) {
        case 0:
        case 1: {
            std::string tag = "<";
            tag += pick(kTags);
            const int attributes = static_cast<int>(rng() % 4);
            std::vector<std::string> used;
            for (int a = 0; a < attributes; ++a) {
                const std::string name = pick(kNames);
                // HTML5 keeps only the first of two attributes with the same name, so a repeat
                // would leave the reference with fewer than were written. Lowering matters, since
                // names match whatever their case.
                if (std::find(used.begin(), used.end(), Lower(name)) != used.end()) continue;
                used.push_back(Lower(name));
                tag += (rng() % 3 == 0) ? "\n  " : " ";
                tag += name;
                // One attribute in five on average gets no value; of the others about a quarter
                // have spaces around the equals sign.
                if (rng() % 5) tag += std::string(rng() % 4 == 0 ? " = " : "=") + pick(kValues);
            }
            // The space before the slash matters after an unquoted value: in "width=x/>" the slash
            // would belong to the value.
            tag += (rng() % 8 == 0) ? " />" : ">";
            page += tag;
            break;
        }
        case 2: page += std::string("</") + pick(kTags) + ">"; break;
        case 3: page += pick(kTexts); break;
        default: page += pick(kOther); break;
        }
    }
    return page + "</body></html>\r\n";
}

struct Reference {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Walks the tree depth first and adds an entry for elements that come from a start tag in the
// page. It is a multimap because misnested formatting, such as a b closed inside a later p, can
// make HTML5 build several elements from one tag.
void Collect(const GumboNode* node, const char* base, std::multimap<std::size_t, Reference>& out) {
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return;
    const GumboElement& el = node->v.element;
    // Elements the tree builder adds by itself have no original text, and a stray "</p>" creates
    // an element from an end tag. Neither has a start tag to compare.
    if (el.original_tag.length > 0 && el.original_tag.data[1] != '/') {
        Reference ref;
        GumboStringPiece piece = el.original_tag;
        // Narrows the piece in place from the whole tag to its name, so it works on a copy; the
        // offset below needs the original.
        gumbo_tag_from_original_text(&piece);
        ref.name = Lower(std::string(piece.data, piece.length));
        for (unsigned i = 0; i < el.attributes.length; ++i) {
            const auto* a = static_cast<const GumboAttribute*>(el.attributes.data[i]);
            // A valueless attribute's original value is given as its name.
            std::string value;
            if (a->original_value.data != a->original_name.data)
                value.assign(a->original_value.data, a->original_value.length);
            // The original value still has its quotes and undecoded entities. Only the quotes go:
            // "a > b" loses its first and last character, and '' becomes empty.
            if (!value.empty() && (value[0] == '"' || value[0] == '\'')) value = value.substr(1, value.size() - 2);
            ref.attributes.emplace_back(Lower(a->name), value);
        }
        // Gumbo's pieces point into the parsed buffer, so the difference is an offset only if base
        // is that same buffer.
        out.emplace(static_cast<std::size_t>(el.original_tag.data - base), ref);
    }
    for (unsigned i = 0; i < el.children.length; ++i)
        Collect(static_cast<const GumboNode*>(el.children.data[i]), base, out);
}

TEST(HtmlDifferential, StartTagsAgreeWithTheReference) {
    // The fixed seed makes a failing page come up again on the next run. One generator serves all
    // rounds, so another draw or list entry changes the pages that follow.
    std::mt19937 rng(20261227);
    std::size_t compared = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string page = WebLikePage(rng);
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
        std::multimap<std::size_t, Reference> reference;
        Collect(output->root, page.data(), reference);
        // The tree can go now, because the entries hold copies of their names and values.
        gumbo_destroy_output(&kGumboDefaultOptions, output);

        htmltest::Recorder ours;
        ASSERT_TRUE(ours.ParseLine(page));
        ASSERT_EQ(ours.Output(), page);
        // Holds pointers into the recorder's events, so that list must not change while the map is
        // in use.
        std::map<std::size_t, const htmltest::Event*> byOffset;
        for (const auto& e : ours.events)
            if (e.kind == 'S' && e.name[0] != '!' && e.name[0] != '?') byOffset[e.offset] = &e;
        for (const auto& [offset, ref] : reference) {
            const auto found = byOffset.find(offset);
            // Fatal, because the next line dereferences the iterator.
            ASSERT_NE(found, byOffset.end()) << "no start tag at " << offset << " in\n" << page;
            const htmltest::Event& e = *found->second;
            EXPECT_EQ(Lower(e.name), ref.name) << e.text;
            LxuAttribParse attributes(e.text);
            std::vector<std::pair<std::string, std::string>> mine;
            for (const auto& a : attributes.Attributes()) mine.emplace_back(Lower(a.name), a.value);
            // Compares the order of the attributes as well as their names and values.
            EXPECT_EQ(mine, ref.attributes) << e.text;
            ++compared;
        }
    }
    // Keeps the test from passing on almost nothing: 300 pages must yield more than ten compared
    // tags each on average.
    EXPECT_GT(compared, 3000u);
}

} // namespace
