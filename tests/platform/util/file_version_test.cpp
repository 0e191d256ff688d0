// A file's version, from its side file "<path>.version".
#include "lxu/version.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(FileVersion, ReadFromTheSideFileAsTheEngineVersionIs) {
    lxdtest::TempDir dir;
    const std::wstring program = dir.wstr() + L"/compiler";
    std::wstring version = L"untouched";
    EXPECT_FALSE(GetFileVersion(program, version, false)) << "no side file";
    EXPECT_EQ(L"untouched", version);
    EXPECT_FALSE(GetFileVersion(L"", version, false));
    EXPECT_EQ(L"untouched", version);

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
