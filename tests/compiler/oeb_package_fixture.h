#pragma once
// Package files for the OEB reader's tests: written into a folder of the test, or the sample
// package of the project's examples.
#include "lxu/paths.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace oebtest {

namespace fs = std::filesystem;

inline std::wstring W(const fs::path& path) { return lxu::FromOsPath(path); }

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A package file's text: the metadata section's content, and a manifest of one document with a
// spine naming it unless others are given.
inline std::string PackageText(const std::string& metadata,
                               const std::string& manifest = "<item id=\"c1\" href=\"c1.html\" "
                                                             "media-type=\"text/x-oeb1-document\"/>",
                               const std::string& spine = "<itemref idref=\"c1\"/>") {
    return "<?xml version=\"1.0\"?>\n<package unique-identifier=\"id\">\n<metadata><dc-metadata "
           "xmlns:dc=\"http://purl.org/dc/elements/1.0/\">\n" +
           metadata + "\n</dc-metadata></metadata>\n<manifest>" + manifest + "</manifest>\n<spine>" + spine +
           "</spine>\n</package>\n";
}

// The sample package: "book.opf" with two documents, a picture and a style sheet.
inline fs::path SamplePackageFolder() { return fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "books" / "oeb"; }

} // namespace oebtest
