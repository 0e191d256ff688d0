#pragma once
// A compilation's starting point over real tables: a library on a temporary data root whose
// template "Classic" has a query list, a copy of the sample native input naming that template,
// a compiler INI whose fonts folder holds "arial.ttf" and its Mac copy, and a recording host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdBookCompiler.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "LxdTemplateCompiler.h"
#include "book_fixture.h"
#include "lxu/process.h"
#include "message_recorder.h"

namespace lxdtest {

namespace fs = std::filesystem;

constexpr unsigned long kNoBook = 0xFFFFFFFFul;

// The first record's field of a table, read through the table layer.
inline std::wstring FirstField(const fs::path& table, const char* field) {
    auto opened = libtest::OpenTable(table);
    if (!opened) return L"<no table>";
    opened->GotoFirstRec(nullptr);
    std::wstring value;
    opened->GetField(field, value);
    return value;
}

inline long Records(const fs::path& table) {
    auto opened = libtest::OpenTable(table);
    return opened ? opened->NumRecs() : -1;
}

class BookCreationTest : public libtest::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        setenv("LXD_COMPILER_INI", (Root() / "compiler.ini").c_str(), 1);
        libtest::WriteFile(Root() / "compiler.ini", "[Directories]\r\nFonts=" + FontSource().string() + "\r\n");
        libtest::WriteFile(FontSource() / "arial.ttf", "pc font");
        libtest::WriteFile(FontSource() / "MAC FONTS" / "arial.suit", "mac font");
        fs::copy(fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books" / "native", In(),
                 fs::copy_options::recursive);
        SetLib(In(), "Classic", "TEST-0001");
        fs::create_directories(Out());
        fs::create_directories(DataFolder() / "QryConfig" / "Verity" / "english");
        MakeQueryTypes("Words|KEYWORD|1\nSubjects|SUBJECT|2\nMedia|MEDIA|4\nTitles|TITLE|5\n"
                       "Text|TEXT|6\nDates|DATE|7\nOther|OTHER|9\n");
    }
    void TearDown() override {
        unsetenv("LXD_COMPILER_INI");
        BookTest::TearDown();
    }

    fs::path FontSource() const { return Root() / "fontsrc"; }
    fs::path In() const { return Root() / "in"; }
    fs::path Out() const { return Root() / "out"; }
    static void SetLib(const fs::path& input, const std::string& templ, const std::string& isbn) {
        libtest::WriteFile(input / "lib.txt", templ + " |" + isbn + " |Test Book |1 |\r\n");
    }
    // The template "Classic"'s list of query types, made by the template compiler.
    void MakeQueryTypes(const std::string& list) {
        const fs::path source = Root() / "tsrc";
        libtest::WriteFile(source / "query.txt", list);
        const fs::path target = DataFolder() / "Template" / "Classic" / "English";
        fs::create_directories(target);
        LxdTemplateCompiler templates;
        templates.Init(source.wstring(), target.wstring(), LXD_DB_CODEBASE);
        ASSERT_TRUE(templates.BuildQueryListTable());
        CloseAllTablesFromPath(target.wstring());
    }

    std::unique_ptr<LxdBookCompiler> Compiler(const fs::path& input) {
        auto compiler = std::make_unique<LxdBookCompiler>();
        compiler->Init(input.wstring(), Out().wstring(), (Root() / "templates").wstring(), LXD_DB_CODEBASE);
        recorder.Attach(*compiler);
        return compiler;
    }
    std::unique_ptr<LxdBookCompiler> Created(LxdLibrary* library = nullptr, unsigned long id = kNoBook,
                                             bool fromTable = false, bool copy = false) {
        auto compiler = Compiler(In());
        std::wstring root = DataRoot().wstring();
        EXPECT_TRUE(compiler->CreateBook(root, library, id, fromTable, copy));
        return compiler;
    }
    std::vector<std::optional<std::wstring>> Firsts(int code) const {
        std::vector<std::optional<std::wstring>> firsts;
        for (const RecordedMessage& m : recorder.messages)
            if (m.code == code) firsts.push_back(m.first);
        return firsts;
    }
    // Closes what the compiler left open and forgets its messages.
    void Done(std::unique_ptr<LxdBookCompiler>& compiler) {
        compiler.reset();
        CloseAllTablesFromPath(Root().wstring());
        recorder.messages.clear();
    }

    lxdtest::MessageRecorder recorder;
};

} // namespace lxdtest
