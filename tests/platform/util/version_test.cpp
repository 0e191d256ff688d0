/*
 * Checks how version strings are ordered and how a program's version is read from a text file
 * beside it. The reader takes the program's path, finds the file of that name with ".version"
 * added, and accepts its first line only if it is a plain dotted number. Each test writes such
 * files into its own temporary folder. The output string is filled beforehand to show that a
 * failed read leaves it alone.
 */
#include "lxu/version.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(Versions, CompareNumericallyPartByPart) {
    struct Case {
        std::wstring a, b;
        eRelation expected;
    } cases[] = {
        {L"1.2", L"1.2.0", LXU_VERSION_EQUAL},
        {L"1.2", L"1.10", LXU_VERSION_LOWER},
        {L"1.10", L"1.9", LXU_VERSION_GREATER},
        {L"2.0", L"1.9.9", LXU_VERSION_GREATER},
        {L"5.1.2.7", L"5.1.2.10", LXU_VERSION_LOWER},
        {L"05.01", L"5.1", LXU_VERSION_EQUAL},
        {L" 5.1", L"5.1", LXU_VERSION_EQUAL},
        {L"", L"0", LXU_VERSION_EQUAL},
        {L"", L"5.1", LXU_VERSION_LOWER},
        {L"4294967295", L"4294967294", LXU_VERSION_GREATER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << c.a << " / " << c.b;
    // Callers test for the value 2: the first is lower than the second.
    EXPECT_EQ(CompareVersions(L"1.0", L"2.0"), 2);
}

TEST(Versions, EngineVersionComesFromTheSideFile) {
    lxdtest::TempDir dir;
    const std::wstring program = dir.wstr() + L"/engine";
    std::wstring version = L"untouched";
    EXPECT_FALSE(GetEngineVersion(program, version, true)) << "no side file";
    EXPECT_EQ(version, L"untouched");

    // Blanks around the number and a carriage return are dropped. Every part needs a digit, so
    // "1..2", "1.2." and ".1" are refused.
    struct Case {
        std::string content;
        bool ok;
        std::wstring expected;
    } cases[] = {
        {"5.1.2.7\r\nsecond line\r\n", true, L"5.1.2.7"},
        {" 4.0 \n", true, L"4.0"},
        {"12", true, L"12"},
        {"", false, L""},
        {"abc", false, L""},
        {"1..2", false, L""},
        {"1.2.", false, L""},
        {".1", false, L""},
        {"1.2 beta", false, L""},
    };
    for (const auto& c : cases) {
        // Truncates what the row before wrote, and closes the file at the end of the statement,
        // before it is read.
        std::ofstream(dir.path() / "engine.version", std::ios::binary | std::ios::trunc) << c.content;
        version = L"untouched";
        EXPECT_EQ(GetEngineVersion(program, version, true), c.ok) << c.content;
        EXPECT_EQ(version, c.ok ? c.expected : L"untouched") << c.content;
    }
}

TEST(Versions, SideFileIsFoundWhateverItsLetterCase) {
    lxdtest::TempDir dir;
    // Both the name and the extension differ in letter case from what the call below asks for, so
    // on a case-sensitive file system opening the exact name would fail.
    std::ofstream(dir.path() / "LxdData.VERSION", std::ios::binary) << "3.2.1\n";
    std::wstring version;
    EXPECT_TRUE(GetEngineVersion(dir.wstr() + L"/lxddata", version));
    EXPECT_EQ(version, L"3.2.1");
}

// The file version of the book compiler's program, read from the same side file.
TEST(FileVersion, ReadFromTheSideFileAsTheEngineVersionIs) {
    lxdtest::TempDir dir;
    const std::wstring program = dir.wstr() + L"/compiler";
    std::wstring version = L"untouched";
    EXPECT_FALSE(GetFileVersion(program, version, false)) << "no side file";
    EXPECT_EQ(L"untouched", version);
    EXPECT_FALSE(GetFileVersion(L"", version, false));
    EXPECT_EQ(L"untouched", version);

    // Only the first line counts: the last row fails because that line is empty, although a valid
    // version follows it.
    struct Case {
        std::string content;
        bool ok;
        std::wstring expected;
    } cases[] = {
        {"3.1.0.42\r\n", true, L"3.1.0.42"},
        {"3.1\n", true, L"3.1"},
        {"3.1.0.42 (debug)\n", false, L""},
        {"\n3.1.0.42\n", false, L""},
    };
    for (const auto& c : cases) {
        std::ofstream(dir.path() / "compiler.version", std::ios::binary | std::ios::trunc) << c.content;
        // The flag must not change the answer, and both functions must agree on the result and on
        // the text.
        for (bool flag : {false, true}) {
            version = L"untouched";
            EXPECT_EQ(c.ok, GetFileVersion(program, version, flag)) << c.content;
            EXPECT_EQ(c.ok ? c.expected : L"untouched", version) << c.content;
            std::wstring engine = L"untouched";
            EXPECT_EQ(c.ok, GetEngineVersion(program, engine, flag)) << c.content;
            EXPECT_EQ(version, engine) << c.content;
        }
    }
    // The program file itself is not needed, and the version of one file is not another's.
    EXPECT_FALSE(GetFileVersion(dir.wstr() + L"/compiler.exe", version, false));
}
