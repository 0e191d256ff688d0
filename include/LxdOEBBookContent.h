#pragma once
// The content source of a book imported from an OEB package: the root item named with the
// package's title, then the articles of the spine's documents, each followed by the media it
// embeds, and last, when the package has a description, an overview item outside the outline.
// The documents are cut into articles by the package parser, made on the second NextItem.
#include "LxdBookContent.h"
#include "LxdExport.h"

#include <cstdint>
#include <memory>
#include <string>

class LxdOEBPackage;
class LxdOEBParser;

class LXD_API LxdOEBBookContent : public LxdBookContent {
public:
    // Before the first item, no parser, no package.
    LxdOEBBookContent();
    LxdOEBBookContent(const LxdOEBBookContent&) = delete;
    LxdOEBBookContent& operator=(const LxdOEBBookContent&) = delete;
    ~LxdOEBBookContent() override;

    // Reads the package file of the input folder; false without an input folder or when the
    // package cannot be read (the walk then gives the root item alone).
    bool LoadContent() override;
    std::int16_t GetLevel() override;
    DWORD GetID() override;
    eMOType GetMOType() override;
    BYTE GetMediaType() override;
    BYTE GetFormat() override;
    std::wstring GetName() override;
    std::wstring GetCaption() override;
    BYTE GetHtmlLevel() override;
    std::wstring GetViewData() override;
    eLocation GetLocation() override;
    std::wstring GetMediaFileName() override;
    BYTE IsViewdataFileName() override;
    // The href of the next manifest item that no record took up; false before the walk reached
    // the documents and after the last.
    bool GetNextUnusedItem(std::wstring& path) override;
    bool NextItem() override;

private:
    enum State : std::uint32_t { kBefore = 0, kRoot = 1, kDocuments = 2, kOverview = 3 };

    std::unique_ptr<LxdOEBParser> m_parser;
    std::unique_ptr<LxdOEBPackage> m_package;
    State m_state = kBefore;
};
