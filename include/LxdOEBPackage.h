#pragma once
// An OEB 1.0 package file: found in its folder, read through the XML parser, its three sections
// (metadata, manifest, spine) kept as markup, and the Dublin Core values of the metadata section
// answered from that markup. Each value is cached after its first look-up; an empty cache counts
// as not looked up, so a missing element is looked up again on every call.
//
// Element names compare in any letter case, the qualified name whole ("dc:Title" is "dc:title",
// "dc-metadata" is not "metadata"). A value is the element's content written back as markup:
// entities and inner markup as written ("T &amp; U").
#include "LxdExport.h"
#include <cstdint>
#include <string>

class LXD_API LxdOEBPackage {
public:
    // The Dublin Core element asked for.
    enum eDublinCoreElement : std::int32_t {
        DC_CREATOR = 0,
        DC_DATE = 1,
        DC_IDENTIFIER = 2,
        DC_LANGUAGE = 3,
        DC_PUBLISHER = 4,
        DC_RIGHTS = 5,
        DC_TITLE = 6,
        DC_DESCRIPTION = 7,
    };
    // A filter on the element: the creators whose role is "aut", the identifiers whose scheme is
    // "isbn" (names and values in any letter case).
    enum eDublinCoreAttribute : std::int32_t {
        DC_FILTER_NONE = 0,
        DC_FILTER_ROLE_AUT = 1,
        DC_FILTER_SCHEME_ISBN = 2,
    };

    // No path, empty texts; template "OEB", merge level "2", open level "1".
    LxdOEBPackage();
    LxdOEBPackage(const LxdOEBPackage&) = default;
    LxdOEBPackage& operator=(const LxdOEBPackage&) = default;
    virtual ~LxdOEBPackage();

    // Binds the object to the package file of the folder (the first ".opf" file, any letter case,
    // in name order), replacing any earlier path and forgetting what was read from it. True when
    // the folder holds a package file.
    bool SetDir(std::wstring& folder);
    // Reads the package file and keeps its three sections (a missing one is empty). False, with
    // the sections kept, when the file cannot be read or its DOCTYPE declares an entity.
    bool ReadFile();

    // The content of the manifest and the spine as markup.
    std::wstring& GetManifest() { return m_manifest; }
    std::wstring& GetSpine() { return m_spine; }

    std::wstring GetTitle();
    std::wstring GetPublisher();
    // The first identifier.
    std::wstring GetLexiquillID();
    // Every creator whose role is "aut", joined by " ; ".
    std::wstring GetAuthor();
    std::wstring GetCopyright();
    std::wstring GetTextDate();
    // Every identifier whose scheme is "isbn", joined by " ; ".
    std::wstring GetRealISBN();
    std::wstring GetDescription();
    // The decimal number of the book's search language, from the first two letters of the
    // language element (English for anything not known).
    std::wstring GetSearchLanguage();
    std::wstring GetTemplateName() { return m_templateName; }
    std::wstring GetMergeLevel() { return m_mergeLevel; }
    std::wstring GetOpenLevel() { return m_openLevel; }

private:
    std::wstring GetDublinCoreMetaData(eDublinCoreElement element, eDublinCoreAttribute filter);
    std::wstring Cached(std::wstring& cache, eDublinCoreElement element, eDublinCoreAttribute filter);

    std::wstring m_path;
    std::wstring m_metadata;
    std::wstring m_manifest;
    std::wstring m_spine;
    std::wstring m_author;
    std::wstring m_copyright;
    std::wstring m_realISBN;
    std::wstring m_searchLanguage;
    std::wstring m_publisher;
    std::wstring m_textDate;
    std::wstring m_title;
    std::wstring m_lexiquillID;
    std::wstring m_description;
    std::wstring m_templateName;
    std::wstring m_mergeLevel;
    std::wstring m_openLevel;
};
