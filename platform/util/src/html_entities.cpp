#include "html_entities.h"

#include <string>
#include <unordered_map>

namespace lxu {
namespace {

// The references of code points 160-255, in code-point order.
constexpr const wchar_t* kLatin1[] = {
    L"nbsp",   L"iexcl",  L"cent",   L"pound",  L"curren", L"yen",    L"brvbar", L"sect",   L"uml",
    L"copy",   L"ordf",   L"laquo",  L"not",    L"shy",    L"reg",    L"macr",   L"deg",    L"plusmn",
    L"sup2",   L"sup3",   L"acute",  L"micro",  L"para",   L"middot", L"cedil",  L"sup1",   L"ordm",
    L"raquo",  L"frac14", L"frac12", L"frac34", L"iquest", L"Agrave", L"Aacute", L"Acirc",  L"Atilde",
    L"Auml",   L"Aring",  L"AElig",  L"Ccedil", L"Egrave", L"Eacute", L"Ecirc",  L"Euml",   L"Igrave",
    L"Iacute", L"Icirc",  L"Iuml",   L"ETH",    L"Ntilde", L"Ograve", L"Oacute", L"Ocirc",  L"Otilde",
    L"Ouml",   L"times",  L"Oslash", L"Ugrave", L"Uacute", L"Ucirc",  L"Uuml",   L"Yacute", L"THORN",
    L"szlig",  L"agrave", L"aacute", L"acirc",  L"atilde", L"auml",   L"aring",  L"aelig",  L"ccedil",
    L"egrave", L"eacute", L"ecirc",  L"euml",   L"igrave", L"iacute", L"icirc",  L"iuml",   L"eth",
    L"ntilde", L"ograve", L"oacute", L"ocirc",  L"otilde", L"ouml",   L"divide", L"oslash", L"ugrave",
    L"uacute", L"ucirc",  L"uuml",   L"yacute", L"thorn",  L"yuml"};
static_assert(std::size(kLatin1) == 96, "one name per code point 160-255");

struct Named {
    const wchar_t* name;
    wchar_t ch;
};

// Markup characters and the references of the other characters code page 1252 holds; the wide
// spaces it lacks become blanks.
constexpr Named kOthers[] = {
    {L"quot", 0x22},     {L"amp", 0x26},     {L"apos", 0x27},     {L"lt", 0x3C},       {L"gt", 0x3E},
    {L"OElig", 0x152},   {L"oelig", 0x153},  {L"Scaron", 0x160},  {L"scaron", 0x161},  {L"Yuml", 0x178},
    {L"fnof", 0x192},    {L"circ", 0x2C6},   {L"tilde", 0x2DC},   {L"ensp", 0x20},     {L"emsp", 0x20},
    {L"thinsp", 0x20},   {L"ndash", 0x2013}, {L"mdash", 0x2014},  {L"lsquo", 0x2018},  {L"rsquo", 0x2019},
    {L"sbquo", 0x201A},  {L"ldquo", 0x201C}, {L"rdquo", 0x201D},  {L"bdquo", 0x201E},  {L"dagger", 0x2020},
    {L"Dagger", 0x2021}, {L"bull", 0x2022},  {L"hellip", 0x2026}, {L"permil", 0x2030}, {L"lsaquo", 0x2039},
    {L"rsaquo", 0x203A}, {L"euro", 0x20AC},  {L"trade", 0x2122}};

const std::unordered_map<std::wstring_view, wchar_t>& Table() {
    static const auto table = [] {
        std::unordered_map<std::wstring_view, wchar_t> t;
        for (std::size_t i = 0; i < std::size(kLatin1); ++i)
            t.emplace(kLatin1[i], static_cast<wchar_t>(0xA0 + i));
        for (const auto& n : kOthers)
            t.emplace(n.name, n.ch);
        return t;
    }();
    return table;
}

} // namespace

bool LookUpHtmlEntity(std::wstring_view name, wchar_t& out) {
    if (name.size() > kMaxEntityNameLength) return false;
    const auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) return false;
    out = it->second;
    return true;
}

} // namespace lxu
