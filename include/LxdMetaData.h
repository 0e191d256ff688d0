#pragma once
// A book's descriptive data as the book compiler reads it from the book's input, and as the
// publishing tool edits it: the same interface for every input form (the native text files, an
// OEB package). The virtual operations keep their slot order.
#include "LxdExport.h"
#include <cstdint>
#include <string>

#include "LxdTypes.h"

// The kinds of input file that GetFileName and GetMetadataFilePath resolve.
enum eMetaDataType : std::int32_t {
    LXD_MD_NONE = 0,
    LXD_MD_PACKAGE = 1,    // the OEB package file
    LXD_MD_ATTRIBUTES = 2, // the attributes file
    LXD_MD_LIBENTRY = 4,   // the library-entry file
    LXD_MD_TREE = 5,       // the tree file
};

// The values with a getter and a setter each, in slot order: G(name) declares the getter before
// the setter, S(name) the setter before the getter.
// clang-format off
#define LXD_METADATA_VALUES_FIRST(G, S)                                                              \
    G(Author) G(Copyright) G(Publisher) G(DeweyDecimal) G(LOCNumber) G(BookVersion) G(TextDate)      \
    G(CompileDate) G(MergeLevel) G(OpenLevel) G(UpdateHowOftenToCheck) G(CopyrightHLinkTxt)          \
    G(CopyrightPage) G(Overview) G(DefaultBookShelf) S(HyperSearchStatus) S(WebSiteAttached)         \
    S(WebSiteName) S(WebSiteURL) S(SearchLanguage) S(BCUserName) S(RealISBN) S(UpdateNextExpected)   \
    G(TemplateName) G(LexiquillID) G(Title) S(BookCoverFormat) G(CopyrightPageTitle)
// clang-format on

// In an implementation's class: the overrides of every value's getter and setter.
#define LXD_METADATA_OVERRIDE(name)                                                                  \
    std::wstring Get##name() override;                                                               \
    void Set##name(std::wstring& value) override;
#define LXD_METADATA_VALUE_OVERRIDES LXD_METADATA_VALUES_FIRST(LXD_METADATA_OVERRIDE, LXD_METADATA_OVERRIDE)

#define LXD_METADATA_GET_SET(name)                                                                   \
    virtual std::wstring Get##name() = 0;                                                            \
    virtual void Set##name(std::wstring& value) = 0;
#define LXD_METADATA_SET_GET(name)                                                                   \
    virtual void Set##name(std::wstring& value) = 0;                                                 \
    virtual std::wstring Get##name() = 0;

class LXD_API LxdMetaData {
public:
    LxdMetaData() = default;
    LxdMetaData(const LxdMetaData&) = delete;
    LxdMetaData& operator=(const LxdMetaData&) = delete;
    virtual ~LxdMetaData();

    // Binds the object to an input folder (deriving the root, external-files and tools folders)
    // and discards loaded data; nothing happens for the current root folder.
    virtual void SetInputDirs(std::wstring& folder) = 0;
    // Reads the input once; false without an input folder, when loaded already, or on failure.
    virtual bool LoadMetaData() = 0;
    // Writes the values back to the input.
    virtual bool SaveMetaData() = 0;
    // Writes a new title into the input files of the folder.
    virtual bool UpdateTitleInInputFiles(std::wstring& folder, std::wstring& title) = 0;
    // The template name and the title stored in the input of the folder, read afresh.
    virtual std::wstring ReadTemplateName(std::wstring& folder) = 0;
    virtual std::wstring ReadTitle(std::wstring& folder) = 0;

    LXD_METADATA_VALUES_FIRST(LXD_METADATA_GET_SET, LXD_METADATA_SET_GET)

    // Attributes and background of the generated pages' BODY.
    virtual std::wstring GetBodyAttributes() = 0;
    virtual std::wstring GetBackground() = 0;
    // Hands out the next further attribute of the input (one without an operation of its own)
    // and removes it; false when none is left.
    virtual bool GetAttribute(std::wstring& name, std::wstring& value) = 0;
    // The kind of book; 1, the native book, unless an input form says otherwise.
    virtual eBookType GetBookType();
    virtual std::wstring GetOverviewPageNum() = 0;

    std::wstring GetInputToolsDir() const { return m_toolsDir; }
    std::wstring GetInputExternalFilesDir() const { return m_externalFilesDir; }
    // The path of the input file of that kind in the folder (the input folder when null); false
    // when there is none. The path keeps the built text also when the file is missing.
    bool GetMetadataFilePath(std::wstring& path, eMetaDataType kind, std::wstring* folder);

protected:
    // The file name (without folder) of the input file of that kind in the folder; empty here.
    virtual std::wstring GetFileName(eMetaDataType kind, std::wstring& folder) const;

    std::wstring m_rootDir;
    std::wstring m_inputDir;
    std::wstring m_externalFilesDir;
    std::wstring m_toolsDir;
    bool m_loaded = false;
};

#undef LXD_METADATA_GET_SET
#undef LXD_METADATA_SET_GET
