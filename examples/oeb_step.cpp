// Reading the sample OEB package: the Dublin Core values as the package holds them, the manifest
// and the spine, then the values the book compiler gets through the OEB metadata.
#include "host_commands.h"

#include "LxdFactory.h"
#include "LxdMetaData.h"
#include "LxdOEBPackage.h"
#include "LxdOebPackageManifest.h"
#include "LxdOebPackageSpine.h"
#include "lxu/paths.h"

#include <iostream>
#include <memory>

namespace host {

// Reads the package by two routes, directly and through the metadata class, so the two listings
// can be compared. It fails only when a route cannot be read; empty values, or an empty manifest
// or spine, are printed as they are.
bool PrintOebPackage(const HostContext& ctx) {
    std::wstring folder = lxu::FromOsPath(ctx.data / "books" / "oeb");
    LxdOEBPackage package;
    // The folder must be set before ReadFile, and the && keeps that order and skips the read if
    // SetDir fails.
    if (!package.SetDir(folder) || !package.ReadFile()) {
        std::cerr << "cannot read the sample package in " << Narrow(folder) << "\n";
        return false;
    }
    std::cout << "  Dublin Core values as written:\n"
              << "    title: " << Narrow(package.GetTitle()) << "\n"
              << "    author: " << Narrow(package.GetAuthor()) << "\n"
              << "    identifier: " << Narrow(package.GetLexiquillID()) << "\n"
              << "    ISBN: " << Narrow(package.GetRealISBN()) << "\n"
              << "    publisher: " << Narrow(package.GetPublisher()) << "\n"
              << "    rights: " << Narrow(package.GetCopyright()) << "\n"
              << "    date: " << Narrow(package.GetTextDate()) << "\n"
              << "    search language: " << Narrow(package.GetSearchLanguage()) << "\n"
              << "    description: " << Narrow(package.GetDescription()) << "\n";

    LxdOebPackageManifest manifest;
    manifest.Load(package.GetManifest());
    std::cout << "  manifest:\n";
    // GoToItem both tests the index and moves m_currentItem, so the item is used only after a true
    // result. The first index it refuses ends the list.
    for (std::uint32_t i = 0; manifest.GoToItem(i); ++i)
        std::cout << "    " << Narrow(manifest.m_currentItem->m_id) << "  " << Narrow(manifest.m_currentItem->m_href)
                  << "  " << Narrow(manifest.m_currentItem->m_mediaType) << "\n";
    LxdOebPackageSpine spine;
    spine.Load(package.GetSpine());
    std::cout << "  spine:";
    // An empty idref marks the end. Each call moves on, so its result is kept in the variable and
    // not asked for twice.
    for (std::wstring idref = spine.NextIdRef(); !idref.empty(); idref = spine.NextIdRef())
        std::cout << " " << Narrow(idref);
    std::cout << "\n";

    // The same input constant that the web-site step gives its book compiler selects the metadata
    // class. The caller owns the object, and null means there is none.
    std::unique_ptr<LxdMetaData> md(LxdFactory().CreateMetaData(LXD_BC_INPUT_OEB));
    if (!md) return false;
    // The metadata gets only the folder and nothing from the package object above, so it has to
    // load the values itself.
    md->SetInputDirs(folder);
    if (!md->LoadMetaData()) {
        std::cerr << "the OEB metadata does not load\n";
        return false;
    }
    std::cout << "  OEB metadata:\n"
              << "    title: " << Narrow(md->GetTitle()) << "\n"
              << "    author: " << Narrow(md->GetAuthor()) << "\n"
              << "    ISBN of the book: " << Narrow(md->GetLexiquillID()) << "\n"
              << "    printed ISBN: " << Narrow(md->GetRealISBN()) << "\n"
              << "    publisher: " << Narrow(md->GetPublisher()) << "\n"
              << "    copyright: " << Narrow(md->GetCopyright()) << "\n"
              << "    version " << Narrow(md->GetBookVersion()) << ", template " << Narrow(md->GetTemplateName())
              << ", merge level " << Narrow(md->GetMergeLevel()) << ", open level " << Narrow(md->GetOpenLevel())
              << ", search language " << Narrow(md->GetSearchLanguage()) << "\n"
              << "    overview: " << Narrow(md->GetOverview()) << " (page " << Narrow(md->GetOverviewPageNum())
              << ")\n"
              << "    body attributes: " << Narrow(md->GetBodyAttributes()) << "\n";
    return true;
}

} // namespace host
