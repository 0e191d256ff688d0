#pragma once
// The media-database benchmark's publisher folder, made once per run by the program itself: a
// book root whose media folder holds 10,000 small pictures ("00001.jpg" to "10000.jpg", 512 to
// 16,384 bytes each, of random bytes that no compressor shrinks, so every one is stored in the
// table) and the list "mediadb.txt" with a line "id|jpg|file name" for each; a book outline of
// 10,000 records whose first content slot names item = record id in the media database; a
// default folder with a default picture; and a compiler INI that names both folders.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "LxdLayoutConstants.h"
#include "examples/sample_book.h"

namespace bench {

class MediaCorpus {
public:
    static constexpr std::uint32_t kItems = 10000;
    static constexpr std::size_t kSmallest = 512, kLargest = 16384;
    static constexpr unsigned char kPhoto = 6, kJpg = 2, kInMediaDB = 1;

    explicit MediaCorpus(const std::filesystem::path& root) : m_root(root) {
        namespace fs = std::filesystem;
        std::mt19937 random(20261228);
        std::uniform_int_distribution<std::size_t> size(kSmallest, kLargest);
        fs::create_directories(Media());
        std::ofstream list(Media() / "mediadb.txt", std::ios::binary | std::ios::trunc);
        std::vector<sample::TreeRecord> tree;
        std::vector<sample::ViewRecord> views;
        for (std::uint32_t id = 1; id <= kItems; ++id) {
            std::string bytes(size(random), '\0');
            for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
            std::ofstream(Media() / FileName(id), std::ios::binary | std::ios::trunc) << bytes;
            m_bytes += bytes.size();
            list << id << "|jpg|" << FileName(id) << "\n";
            sample::TreeRecord record{id, 0, L"Picture " + std::to_wstring(id), kPhoto, 2};
            record.mediaDB = id;
            tree.push_back(record);
            views.push_back({id, "", kJpg, kInMediaDB});
        }
        const fs::path outline = Outline();
        fs::create_directories(outline);
        if (!list || !sample::WriteTree((outline / "tree").wstring(), tree) ||
            !sample::WriteViewdata((outline / "viewdata").wstring(), views))
            std::abort();
        fs::create_directories(Defaults());
        std::ofstream(Defaults() / "default.jpg", std::ios::binary | std::ios::trunc) << std::string(600, 'd');
        std::ofstream(Ini(), std::ios::binary | std::ios::trunc)
            << "[Directories]\r\nDefaultMedia=" << Defaults().string() << "\r\nMain MediaFiles=" << Media().string()
            << "\r\n[Choose Media Database]\r\nDatabase=Main\r\n";
    }

    // The root handed to the compiler as the book folder.
    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path Media() const { return m_root.wstring() + GetConstStrMediaDbSrcDir(); }
    std::filesystem::path Outline() const {
        return m_root.wstring() + GetConstStrOutlinePath() + GetConstStrYourBookDir();
    }
    std::filesystem::path Defaults() const { return m_root / "defaults"; }
    std::filesystem::path Ini() const { return m_root / "compiler.ini"; }
    // The sum of the pictures' sizes.
    std::uint64_t Bytes() const { return m_bytes; }

    static std::string FileName(std::uint32_t id) {
        char name[16];
        std::snprintf(name, sizeof name, "%05u.jpg", static_cast<unsigned>(id));
        return name;
    }

private:
    std::filesystem::path m_root;
    std::uint64_t m_bytes = 0;
};

} // namespace bench
