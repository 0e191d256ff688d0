// The sample native book's metadata as the book compiler reads it, and a new title saved into a
// work copy, which rewrites the first line of the book's outline.
#include "host_commands.h"

#include "LxdFactory.h"
#include "LxdMetaData.h"
#include "lxu/paths.h"

#include <iostream>
#include <memory>
#include <utility>

namespace host {
namespace {

// The first line of a text file; empty when there is none.
std::string FirstLine(const fs::path& path) {
    // Cutting at either character drops the carriage return of a Windows line end too: "a|b\r\nc"
    // gives "a|b". Without a line break the search gives npos and the whole text is returned.
    const std::string text = ReadFile(path);
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace

bool PrintNativeMetadata(const HostContext& ctx) {
    const fs::path in = ctx.work / "metadata" / "native";
    std::error_code ec;
    // Files left from an earlier run would make the copy fail, since it is not told to overwrite.
    // The copy creates the last folder itself but not its parent, hence the step after this one.
    fs::remove_all(in.parent_path(), ec);
    fs::create_directories(in.parent_path(), ec);
    fs::copy(ctx.data / "books" / "native", in, fs::copy_options::recursive, ec);
    if (ec) {
        std::cerr << "cannot copy the sample book: " << ec.message() << "\n";
        return false;
    }

    std::unique_ptr<LxdMetaData> meta(LxdFactory().CreateMetaData(LXD_BC_INPUT_NATIVE));
    std::wstring folder = lxu::FromOsPath(in);
    meta->SetInputDirs(folder);
    const bool loaded = meta->LoadMetaData();
    // A failed load does not stop the run; the values are still printed and the result turns false
    // at the end.
    std::cout << "  loaded: " << (loaded ? "yes" : "no") << "\n";
    using Getter = std::wstring (LxdMetaData::*)();
    // Member pointers pair each label with its getter, so one loop prints them in this order.
    const std::pair<const char*, Getter> values[] = {
        {"title", &LxdMetaData::GetTitle},
        {"id", &LxdMetaData::GetLexiquillID},
        {"template", &LxdMetaData::GetTemplateName},
        {"author", &LxdMetaData::GetAuthor},
        {"copyright", &LxdMetaData::GetCopyright},
        {"publisher", &LxdMetaData::GetPublisher},
        {"book version", &LxdMetaData::GetBookVersion},
        {"text date", &LxdMetaData::GetTextDate},
        {"compile date", &LxdMetaData::GetCompileDate},
        {"open level", &LxdMetaData::GetOpenLevel},
        {"search language", &LxdMetaData::GetSearchLanguage},
        {"web site attached", &LxdMetaData::GetWebSiteAttached},
        {"overview", &LxdMetaData::GetOverview},
        {"copyright page", &LxdMetaData::GetCopyrightPage},
        {"copyright page title", &LxdMetaData::GetCopyrightPageTitle},
    };
    for (const auto& [label, get] : values) std::cout << "  " << label << ": " << Narrow(((*meta).*get)()) << "\n";
    std::cout << "  book type: " << static_cast<int>(meta->GetBookType()) << "\n";
    // The loop relies on GetAttribute moving to the next pair with each call and returning false
    // after the last.
    std::wstring name, value;
    while (meta->GetAttribute(name, value)) std::cout << "  further attribute " << Narrow(name) << ": " << Narrow(value) << "\n";

    std::wstring title = L"Sample Book, Second Edition";
    meta->SetTitle(title);
    const bool saved = meta->SaveMetaData();
    // Read back from the disk, so the check covers what was saved and not what `meta` holds in
    // memory.
    const std::string first = FirstLine(in / "Tree.txt");
    std::cout << "  title set to \"" << Narrow(title) << "\", saved: " << (saved ? "yes" : "no")
              << "\n  first line of Tree.txt: " << first << "\n";
    // The title must be the last field of the line. The suffix is 28 characters, the bar and 27 of
    // title, and the line must be longer, so a line with nothing before the bar fails.
    const std::string suffix = "|" + Narrow(title);
    return loaded && saved && first.size() > suffix.size() && first.ends_with(suffix);
}

} // namespace host
