#include "LxdTextFiles.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::wstring>;

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Lines ReadAllLines(LxdInputFile& in) {
    Lines lines;
    std::wstring line;
    while (in.NextLine()) {
        in.GetLine(line);
        lines.push_back(line);
    }
    return lines;
}

Lines AllFields(LxdInputFile& in) {
    Lines fields;
    std::wstring field;
    while (in.GetField(field))
        fields.push_back(field);
    EXPECT_TRUE(field.empty());
    return fields;
}

const std::string k511(511, 'x');
const std::string k1500(1500, 'y');
const std::string k70000(70000, 'z');

struct LinesCase {
    const char* name;
    std::string text;
    Lines expected;
};

const LinesCase kLinesCases[] = {
    {"last line without line feed", "a|b\nc", {L"a|b", L"c"}},
    {"final line feed gives no extra line", "a\nb\n", {L"a", L"b"}},
    {"empty lines skipped anywhere", "\n\na\n\n\nb\n\n", {L"a", L"b"}},
    {"CR LF line ends", "a\r\nb\r\n\r\nc\r\n", {L"a", L"b", L"c"}},
    {"line of blanks delivered", "a\n   \nb", {L"a", L"   ", L"b"}},
    {"carriage return inside a line kept", "a\rb\n", {L"a\rb"}},
    {"code page 1252 text", "\xe9\x80\x81", {L"\u00e9\u20ac\u0081"}},
    {"long lines arrive whole",
     k511 + "\n" + k1500 + "\r\n" + k70000,
     {std::wstring(511, L'x'), std::wstring(1500, L'y'), std::wstring(70000, L'z')}},
    {"nothing but line ends", "\r\n\n\r\n", {}},
};

TEST(LxdInputFile, LinesFromFileAndMemory) {
    lxdtest::TempDir dir;
    for (const auto& c : kLinesCases) {
        const fs::path path = dir.path() / "lines.txt";
        WriteBytes(path, c.text);
        LxdInputFile file;
        ASSERT_TRUE(file.Open(path.wstring())) << c.name;
        EXPECT_EQ(ReadAllLines(file), c.expected) << c.name << " (file)";
        EXPECT_FALSE(file.NextLine()) << c.name;

        LxdInputFile memory;
        ASSERT_TRUE(memory.Open(c.text.c_str())) << c.name;
        EXPECT_EQ(ReadAllLines(memory), c.expected) << c.name << " (memory)";
    }
}

struct FieldsCase {
    const char* name;
    std::string line;
    const wchar_t* delimiter;
    Lines expected;
};

const FieldsCase kFieldsCases[] = {
    {"three fields", "a|b|c", L"|", {L"a", L"b", L"c"}},
    {"two delimiters give an empty field", "a||b", L"|", {L"a", L"", L"b"}},
    {"leading delimiter gives an empty first field", "|a", L"|", {L"", L"a"}},
    {"trailing delimiter gives no empty last field", "a|b|", L"|", {L"a", L"b"}},
    {"only blanks after the last delimiter", "a|   ", L"|", {L"a"}},
    {"blanks around delimiters trimmed", "  a |  b  ", L"|", {L"a", L"b"}},
    {"line of blanks crops to one empty field", "   ", L"|", {L""}},
    {"other delimiter", "name=value", L"=", {L"name", L"value"}},
    {"default delimiter is data elsewhere", "a|b=c", L"=", {L"a|b", L"c"}},
    {"field beyond 65535 characters", k70000 + "|tail", L"|", {std::wstring(70000, L'z'), L"tail"}},
};

TEST(LxdInputFile, FieldsOfALine) {
    for (const auto& c : kFieldsCases) {
        LxdInputFile in;
        std::wstring delimiter = c.delimiter;
        ASSERT_TRUE(in.SetDelimeter(delimiter)) << c.name;
        ASSERT_TRUE(in.Open(c.line.c_str()));
        ASSERT_TRUE(in.NextLine()) << c.name;
        EXPECT_EQ(AllFields(in), c.expected) << c.name;
    }
}

TEST(LxdInputFile, PeekRestAndJoinedFields) {
    LxdInputFile in;
    ASSERT_TRUE(in.Open("a| b |c  d |\none\nx|y|z\n"));
    std::wstring peeked, field, rest;

    ASSERT_TRUE(in.NextLine());
    EXPECT_TRUE(in.PeekField(peeked));
    EXPECT_TRUE(in.GetField(field));
    EXPECT_EQ(peeked, L"a");
    EXPECT_EQ(field, L"a");
    EXPECT_TRUE(in.GetRestOfLine(rest));
    EXPECT_EQ(rest, L"b |c  d |"); // untrimmed, from the first non-blank after the delimiter
    EXPECT_FALSE(in.GetField(field));
    EXPECT_TRUE(in.GetRestOfLine(rest));
    EXPECT_EQ(rest, L"");

    ASSERT_TRUE(in.NextLine());
    EXPECT_TRUE(in.GetNextFields(3, field));
    EXPECT_EQ(field, L"one| | ");

    ASSERT_TRUE(in.NextLine());
    EXPECT_TRUE(in.GetNextFields(0, field));
    EXPECT_EQ(field, L"");
    EXPECT_TRUE(in.GetNextFields(2, field));
    EXPECT_EQ(field, L"x| y");
    EXPECT_TRUE(in.GetField(field));
    EXPECT_EQ(field, L"z");
    EXPECT_FALSE(in.PeekField(field));
    EXPECT_EQ(field, L"");
}

TEST(LxdInputFile, OnlyOneCharacterDelimiters) {
    LxdInputFile in;
    LxdOutputFile out;
    for (const wchar_t* bad : {L"==", L""}) {
        std::wstring delimiter = bad;
        EXPECT_FALSE(in.SetDelimeter(delimiter));
        EXPECT_FALSE(out.SetDelimeter(delimiter));
    }
    ASSERT_TRUE(in.Open("a=b|c"));
    ASSERT_TRUE(in.NextLine());
    EXPECT_EQ(AllFields(in), (Lines{L"a=b", L"c"}));
}

TEST(LxdInputFile, NoInputGivesNoLine) {
    lxdtest::TempDir dir;
    LxdInputFile in;
    EXPECT_FALSE(in.NextLine());
    EXPECT_FALSE(in.Open((dir.path() / "missing.txt").wstring()));
    EXPECT_FALSE(in.Open(dir.wstr())); // a folder is not a text file
    EXPECT_FALSE(in.Open(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(in.NextLine());
    std::wstring line = L"old";
    in.GetLine(line);
    EXPECT_EQ(line, L"");

    ASSERT_TRUE(in.Open("x"));
    in.Close();
    EXPECT_FALSE(in.NextLine());
}

TEST(LxdInputFile, OpenAgainReadsOnlyTheNewInput) {
    lxdtest::TempDir dir;
    const fs::path first = dir.path() / "first.txt";
    const fs::path second = dir.path() / "second.txt";
    WriteBytes(first, "f1\nf2\n");
    WriteBytes(second, "s1\n");

    LxdInputFile in;
    ASSERT_TRUE(in.Open(first.wstring()));
    ASSERT_TRUE(in.NextLine());
    ASSERT_TRUE(in.Open("m1\n"));
    EXPECT_EQ(ReadAllLines(in), Lines{L"m1"});

    ASSERT_TRUE(in.Open(first.wstring()));
    ASSERT_TRUE(in.Open(second.wstring()));
    EXPECT_EQ(ReadAllLines(in), Lines{L"s1"});

    ASSERT_TRUE(in.Open(first.wstring()));
    EXPECT_FALSE(in.Open((dir.path() / "missing.txt").wstring()));
    EXPECT_FALSE(in.NextLine());
}

TEST(LxdOutputFile, WritesFieldsWithCrLf) {
    lxdtest::TempDir dir;
    const fs::path path = dir.path() / "out.txt";
    WriteBytes(path, "old content that must go");
    LxdOutputFile out;
    ASSERT_TRUE(out.Open(path.wstring()));
    std::wstring a = L"a", b = L"b", eq = L"=", name = L"n\u00e9", value = L"v";
    std::wstring text = L"x\ny";
    EXPECT_TRUE(out.SetField(a, false));
    EXPECT_TRUE(out.SetField(b, true));
    EXPECT_TRUE(out.NextLine());
    out.AddToFile(text, true);
    out.AddToFile(a, false);
    EXPECT_TRUE(out.SetDelimeter(eq));
    EXPECT_TRUE(out.SetField(name, false));
    EXPECT_TRUE(out.SetField(value, true));
    out.Close();
    EXPECT_EQ(ReadBytes(path), "a|b\r\n\r\nx\r\ny\r\nan\xe9=v\r\n");
    EXPECT_FALSE(out.SetField(a, true)); // closed
}

TEST(LxdOutputFile, OpenFailsWhereNoFileCanBeCreated) {
    lxdtest::TempDir dir;
    LxdOutputFile out;
    std::wstring a = L"a";
    for (const fs::path& bad : {dir.path() / "no-such-folder" / "out.txt", dir.path()}) {
        EXPECT_FALSE(out.Open(bad.wstring())) << bad;
        EXPECT_FALSE(out.SetField(a, true)) << bad;
        EXPECT_FALSE(out.NextLine()) << bad;
    }
}

TEST(LxdOutputFile, RoundTripThroughTheReader) {
    lxdtest::TempDir dir;
    const fs::path path = dir.path() / "round.txt";
    const std::vector<Lines> rows = {
        {L"name", L"kind", L"value"}, {L"x", L"", L"\u00fc\u20ac"}, {std::wstring(70000, L'q'), L"end"}};
    LxdOutputFile out;
    ASSERT_TRUE(out.Open(path.wstring()));
    for (auto row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            ASSERT_TRUE(out.SetField(row[i], i + 1 == row.size()));
    out.Close();

    LxdInputFile in;
    ASSERT_TRUE(in.Open(path.wstring()));
    std::vector<Lines> back;
    while (in.NextLine())
        back.push_back(AllFields(in));
    EXPECT_EQ(back, rows);
}

TEST(LxdTextFiles, PathsFoundWhateverTheirLetterCase) {
    lxdtest::TempDir dir;
    fs::create_directory(dir.path() / "Data");
    WriteBytes(dir.path() / "Data" / "Sample.TXT", "old\n");

    LxdInputFile in;
    ASSERT_TRUE(in.Open((dir.path() / "data" / "sample.txt").wstring()));
    EXPECT_EQ(ReadAllLines(in), Lines{L"old"});

    LxdOutputFile out;
    std::wstring value = L"new";
    ASSERT_TRUE(out.Open((dir.path() / "DATA" / "SAMPLE.txt").wstring()));
    ASSERT_TRUE(out.SetField(value, true));
    out.Close();
    EXPECT_EQ(ReadBytes(dir.path() / "Data" / "Sample.TXT"), "new\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Data"), fs::directory_iterator()), 1);
}

} // namespace
