#pragma once
// A work copy of the sample native book in a temporary folder, its build through the native
// tree table over real tables, a host that records every message and progress report, and the
// built records read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LxdCompiler.h"
#include "LxdLQBookContent.h"
#include "test_support.h"

namespace nativetest {

namespace fs = std::filesystem;

struct Msg {
    int code;
    std::optional<std::wstring> first, second, third;
    bool debug;
    bool operator==(const Msg&) const = default;
};
void PrintTo(const Msg& m, std::ostream* out);
// A non-debug message with its strings.
Msg M(int code, std::optional<std::wstring> first = {}, std::optional<std::wstring> second = {},
      std::optional<std::wstring> third = {});

struct ProgressReport {
    std::uint32_t current, total;
    int context;
    bool operator==(const ProgressReport&) const = default;
};

// One tree record with its viewdata record.
struct Record {
    std::uint32_t id = 0, parent = 0, childNum = 0, numChild = 0, mediaDbId = 0;
    std::uint32_t updateSeq = 0; // update mode only
    int updateAction = 0;        // update mode only
    int moType = 0, mediaType = 0, location = 0, location2 = 0, format = 0, format2 = 0;
    std::wstring name, caption;
    std::string viewdata, viewdata2, hotSpot; // the stored bytes
};

// The host: a compiler whose callbacks record what the build reports.
class Host {
public:
    Host();
    ~Host();
    LxdCompiler compiler;
    std::vector<Msg> messages;
    std::vector<ProgressReport> progress;
    // Progress answers false (cancel) at this current value with context 0; 0: never.
    std::uint32_t cancelAt = 0;
    std::vector<Msg> NonDebug() const;
    std::vector<int> DebugCodes() const;
};

// The sample book copied to <temp>/books/native (with <temp>/books/captions beside it), its
// 200,001-byte picture written; the build writes <temp>/out.
class NativeBook : public testing::Test {
protected:
    NativeBook();
    ~NativeBook() override;

    fs::path In() const { return dir_.path() / "books" / "native"; }
    fs::path Out() const { return dir_.path() / "out"; }
    // Replaces "Tree.txt" (in `folder`, the input folder by default) by these lines.
    void WriteTree(const std::vector<std::string>& lines, std::optional<fs::path> folder = {});
    void WriteFile(const fs::path& path, const std::string& bytes);

    // Creates both tables in the output folder and builds them from "Tree.txt" of `treeFolder`
    // (the input folder by default); false when either table cannot be created, else `built`
    // holds BuildTables' answer.
    bool Build(std::optional<fs::path> treeFolder = {});
    std::wstring ViewdataPath() const;
    // CountMedia of the input folder's "Tree.txt".
    bool Count();
    // The built records in record order.
    std::vector<Record> Records();
    // Writes both dumps into the output folder; their texts.
    std::pair<std::string, std::string> Dumps();

    lxdtest::TempDir dir_;
    // Non-empty: the build runs in update mode with this suffix.
    std::wstring updateSuffix_;
    Host host_;
    LxdLQBookContent content_;
    bool built = false;
};

std::string ReadBytes(const fs::path& path);

} // namespace nativetest
