#pragma once
// The book compiler's input file "attributes.txt": one "name|kind|value" line per attribute of a
// natively written book. Kind "File" (any letter case) names a side file in the same folder whose
// whole text is the value; the long texts (author, copyright, publisher, real ISBN, background)
// are written to side files of fixed names, and the overview and the copyright page always live
// in "Overview.txt" and "CopyrightPage.txt". Lines whose name is no known attribute (letter case
// counts) are kept: handed out once each by GetOtherAttribute and written back unchanged.
#include "LxdExport.h"
#include <array>
#include <cstddef>
#include <memory>
#include <string>

class LxdPreferencesList;

// The values of the file, each with its accessors: GET_SET(Name) has GetName and SetName, GET(Name)
// only GetName. Their order is the order of the values inside the object.
#define LXD_ATTRIBUTES_TXT_VALUES(GET_SET, GET)                                                    \
    GET_SET(DeweyDecimal)                                                                          \
    GET_SET(LOCNumber)                                                                             \
    GET_SET(BookVersion)                                                                           \
    GET_SET(TextDate)                                                                              \
    GET_SET(CompileDate)                                                                           \
    GET_SET(UpdateHowOftenToCheck)                                                                 \
    GET_SET(UpdateNextExpected)                                                                    \
    GET_SET(CopyrightHLinkTxt)                                                                     \
    GET_SET(DefaultBookShelf)                                                                      \
    GET_SET(MergeLevel)                                                                            \
    GET_SET(OpenLevel)                                                                             \
    GET_SET(HyperSearchStatus)                                                                     \
    GET_SET(SearchLanguage)                                                                        \
    GET_SET(BCUserName)                                                                            \
    GET(BodyAttributes)                                                                            \
    GET(OverviewPageNum)                                                                           \
    GET_SET(Author)                                                                                \
    GET_SET(Copyright)                                                                             \
    GET_SET(Publisher)                                                                             \
    GET_SET(CopyrightPage)                                                                         \
    GET_SET(Overview)                                                                              \
    GET_SET(WebSiteAttached)                                                                       \
    GET_SET(WebSiteName)                                                                           \
    GET_SET(WebSiteURL)                                                                            \
    GET_SET(RealISBN)                                                                              \
    GET(Background)

class LXD_API LxdAttributesTxt {
public:
    // Which value of the object; one per entry of LXD_ATTRIBUTES_TXT_VALUES.
    enum class eValue : std::size_t {
#define LXD_ATTRIBUTES_TXT_ENUM(name) name,
        LXD_ATTRIBUTES_TXT_VALUES(LXD_ATTRIBUTES_TXT_ENUM, LXD_ATTRIBUTES_TXT_ENUM)
#undef LXD_ATTRIBUTES_TXT_ENUM
            Count
    };

    // No folder; open level "2", web site attached "0", every other value empty.
    LxdAttributesTxt();
    LxdAttributesTxt(const LxdAttributesTxt&) = delete;
    LxdAttributesTxt& operator=(const LxdAttributesTxt&) = delete;
    virtual ~LxdAttributesTxt();

    // The folder of the file and its side files; the file becomes folder + separator (when
    // missing) + "attributes.txt".
    void SetDir(const std::wstring& folder);
    // Reads the file and its side files. A side file that is missing, or whose name is not a
    // plain name inside the folder, gives an empty value. The compile date becomes today's date
    // whatever the file said. False, with every value kept, when the file cannot be read.
    bool ReadFile();
    // Rewrites the file, and each side file whose text differs from the value, each through a
    // temporary file that replaces it only when complete. False when "attributes.txt" could not
    // be written (it then stays as it was, and no side file is touched), and when a side file
    // could not be written (that one keeps its old text).
    bool WriteFile();
    // Hands out the next further attribute (a line of no known name) and forgets it; false, with
    // the arguments unchanged, when none is left.
    bool GetOtherAttribute(std::wstring& name, std::wstring& value);

#define LXD_ATTRIBUTES_TXT_GETTER(name) std::wstring Get##name() const;
#define LXD_ATTRIBUTES_TXT_GETTER_SETTER(name)                                                     \
    LXD_ATTRIBUTES_TXT_GETTER(name)                                                                \
    void Set##name(const std::wstring& value);
    LXD_ATTRIBUTES_TXT_VALUES(LXD_ATTRIBUTES_TXT_GETTER_SETTER, LXD_ATTRIBUTES_TXT_GETTER)
#undef LXD_ATTRIBUTES_TXT_GETTER_SETTER
#undef LXD_ATTRIBUTES_TXT_GETTER

private:
    std::wstring& Value(eValue which) { return m_values[static_cast<std::size_t>(which)]; }
    const std::wstring& Value(eValue which) const { return m_values[static_cast<std::size_t>(which)]; }
    void StoreAttribute(const std::wstring& name, const std::wstring& kind, const std::wstring& value,
                        const std::wstring& line);
    bool WriteAttributesFile();
    bool WriteSideFiles();

    std::wstring m_folder;
    std::wstring m_path;
    std::array<std::wstring, static_cast<std::size_t>(eValue::Count)> m_values;
    std::wstring m_otherLines; // the lines of further attributes, each followed by a line feed
    std::unique_ptr<LxdPreferencesList> m_otherAttributes;
};
