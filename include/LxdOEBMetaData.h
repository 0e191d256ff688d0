#pragma once
// The book metadata of an OEB 1.0 package: read-only. The values come from the package's Dublin
// Core metadata where it has them, fixed values where the OEB input has a rule of its own, and
// empty strings elsewhere; every setter ignores its argument and the writing operations report
// success without writing. Before the first load every value asked of the package is empty.
#include "LxdMetaData.h"

#include <memory>

class LxdOEBPackage;

class LXD_API LxdOEBMetaData : public LxdMetaData {
public:
    LxdOEBMetaData();
    // Deletes the package.
    ~LxdOEBMetaData() override;

    // Input, external-files and tools folders all become the root folder: the part of the folder
    // before its last outline path ("/lexiquill/articles/BookCompiler"), else the whole folder.
    // Nothing happens for the root folder itself.
    void SetInputDirs(std::wstring& folder) override;
    // Reads the package file of the input folder once; false without an input folder, when loaded
    // already, or when the package cannot be read (the fixed values still answer).
    bool LoadMetaData() override;
    // True; nothing is written.
    bool SaveMetaData() override;
    bool UpdateTitleInInputFiles(std::wstring& folder, std::wstring& title) override;
    // Empty.
    std::wstring ReadTemplateName(std::wstring& folder) override;
    std::wstring ReadTitle(std::wstring& folder) override;

    LXD_METADATA_VALUE_OVERRIDES

    // text="black" bgcolor="white" (with a blank after it).
    std::wstring GetBodyAttributes() override;
    std::wstring GetBackground() override;
    // False at once: the package has no further attributes.
    bool GetAttribute(std::wstring& name, std::wstring& value) override;
    // "999999998" (the overview item's number) when there is an overview, else empty.
    std::wstring GetOverviewPageNum() override;

protected:
    // Every kind but 0 names the package file: the first ".opf" file of the folder (any letter
    // case) in name order.
    std::wstring GetFileName(eMetaDataType kind, std::wstring& folder) const override;

private:
    // The package's value with its markup removed and its character references decoded.
    static std::wstring ConvertHtmlToText(std::wstring text);

    std::unique_ptr<LxdOEBPackage> m_package;
};

