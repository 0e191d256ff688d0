#pragma once
// The install steps over a library started in mode 3: an unpacked book made through the table
// layer (tree and viewdata by the compiler's classes, its "libentry", media folders, fonts,
// tools, a template and the folders no book folder receives), packed by the compressor, and an
// operator that works on a chosen package and book folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "LxdBookOperator.h"
#include "LxdCompress.h"
#include "book_fixture.h"
#include "lib_entry_fixture.h"
#include "lxu/process.h"
#include "tests/compiler/compiled_sample.h"

namespace steptest {

namespace fs = std::filesystem;

inline constexpr const wchar_t* kIsbn = L"0123456789";

// The operator with the package (or unpacked book, a folder) and the book folder its steps work
// on.
class StepsOperator : public LxdBookOperator {
public:
    StepsOperator(LxdLibrary* library, const fs::path& archive, const std::wstring& folder)
        : LxdBookOperator(library) {
        m_archivePath = archive.wstring();
        BookIsCompressed() = !fs::is_directory(archive);
        SetBookPathAndID(folder, 0);
    }
};

// Every entry below a folder by its relative path: a file's bytes, "<dir>" for a folder.
inline std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    if (!fs::is_directory(folder)) return entries;
    for (auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        entries[name] = entry.is_symlink() ? "<link>" : entry.is_directory() ? "<dir>" : libtest::ReadAll(entry.path());
    }
    return entries;
}

// The regular files below a folder by relative path, with their bytes.
inline std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files = Tree(folder);
    std::erase_if(files, [](const auto& entry) { return entry.second == "<dir>"; });
    return files;
}

// The names directly in a folder, hidden ones included.
inline std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    if (fs::is_directory(folder))
        for (auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class BookStepsTest : public libtest::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        MakeUnpackedBook(Unpacked(), "first");
    }

    fs::path Unpacked() const { return Root() / "unpacked" / "0123456789"; }
    fs::path Package() const { return Root() / "download" / "0123456789.lqb"; }
    fs::path Installed() const { return BookFolder(kIsbn); }

    // An unpacked book; `mark` goes into a file of its own, so that two books differ.
    void MakeUnpackedBook(const fs::path& folder, const std::string& mark) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        lxdtest::CompileNativeSample(folder.parent_path() / ("compile-" + mark), folder);
        libtest::MakeLibEntry(folder, L"Sample Book", L"T", kIsbn);
        CloseAllTablesFromPath(folder.wstring());
        libtest::WriteFile(folder / ("mark-" + mark), mark);
        libtest::WriteFile(folder / "data0001" / "photo.jpg", std::string(300, 'p'));
        libtest::WriteFile(folder / "data0002" / "sound.wav", std::string(50, 's'));
        libtest::WriteFile(folder / "Fonts" / "a.ttf", "font bytes");
        libtest::WriteFile(folder / "tools" / "tool.txt", "a tool");
        libtest::WriteFile(folder / "tools" / "more" / "readme", "about the tool");
        libtest::WriteFile(folder / "Template" / "T" / "data0001" / "icon.bmp", "icon");
        libtest::WriteFile(folder / "MAC QUERY" / "q", "mac query");
        libtest::WriteFile(folder / "MAC FONTS" / "f", "mac font");
        libtest::WriteFile(folder / "MAC TEMPLATE" / "t", "mac template");
    }
    // Packs a folder into the package path (replacing it).
    void Pack(const fs::path& folder) {
        fs::create_directories(Package().parent_path());
        LxdCompress compressor;
        std::wstring archive = Package().wstring();
        ASSERT_TRUE(compressor.CompressDir(folder.wstring(), archive));
    }
    std::unique_ptr<StepsOperator> Operator(const fs::path& archive, const std::wstring& folder = kIsbn) {
        return std::make_unique<StepsOperator>(library_.get(), archive, folder);
    }
    // The unpacked book installed from its package.
    void Install() {
        Pack(Unpacked());
        ASSERT_TRUE(Operator(Package())->DecompressArchive(true));
        ASSERT_EQ(Files(Installed()), Files(Unpacked()));
    }
};

} // namespace steptest
