#pragma once
// The metadata of a book written natively: the text files of its input folder, each kept by a
// reader of its own, and the book's outline "Tree.txt" kept in step with two of them.
//
//   "attributes.txt" (and its side files)  the attribute values
//   "lib.txt"                              template name, id, title, book kind
//   "line1.txt"                            the first line of "Tree.txt" (title, cover)
//   "EndLines.txt"                         the two closing lines of "Tree.txt"
//
// The readers exist from a load until the next SetInputDirs: before a load (and, for the
// library entry and the first line, after UpdateTitleInInputFiles) the getters give empty
// values, the setters change nothing and SaveMetaData is false.
#include "LxdMetaData.h"

#include <memory>
#include <string>

class LxdAttributesTxt;
class LxdEndLinesTxt;
class LxdLibTxt;
class LxdLineOneTxt;

class LXD_API LxdLQMetaData : public LxdMetaData {
public:
    LxdLQMetaData();
    ~LxdLQMetaData() override;

    // The input folder becomes `folder`; the root is the part before the last outline path
    // ("/lexiquill/articles/BookCompiler"), or the whole folder; the external-files and tools
    // folders lie under the root. Loaded data is dropped. Nothing happens for the root itself.
    void SetInputDirs(std::wstring& folder) override;
    // Reads the four files of the input folder (all of them, also after a failed one); false
    // without an input folder, when loaded already (nothing is read), or when a read failed.
    bool LoadMetaData() override;
    // Writes the four files and rewrites "Tree.txt"; false when a write failed or nothing was
    // loaded. The result does not tell how the rewrite of "Tree.txt" went.
    bool SaveMetaData() override;
    // Puts `title` into "line1.txt", the first line of "Tree.txt" and "lib.txt" of `folder`,
    // which becomes the input folder; the object holds no library entry and first line after it.
    // False for an empty folder, which changes nothing.
    bool UpdateTitleInInputFiles(std::wstring& folder, std::wstring& title) override;
    // The template name or title of "lib.txt" of `folder`, read afresh; later library-entry
    // values come from that folder.
    std::wstring ReadTemplateName(std::wstring& folder) override;
    std::wstring ReadTitle(std::wstring& folder) override;

    LXD_METADATA_VALUE_OVERRIDES

    std::wstring GetBodyAttributes() override;
    std::wstring GetBackground() override;
    bool GetAttribute(std::wstring& name, std::wstring& value) override;
    // The kind stored in "lib.txt"; the native book before a load.
    eBookType GetBookType() override;
    std::wstring GetOverviewPageNum() override;

protected:
    // "attributes.txt", "lib.txt" and "tree.txt" for kinds 2, 4 and 5; empty for the others.
    std::wstring GetFileName(eMetaDataType kind, std::wstring& folder) const override;

private:
    void ClearMetaData();
    // Rewrites "Tree.txt" of the input folder: the first line from "line1.txt" when the first
    // line changed, the two closing lines from "EndLines.txt" when those changed (and
    // `withEndLines`), every other line as it was. False when "Tree.txt" stays as it was.
    bool UpdateTree(bool withEndLines);
    std::wstring ReadLibraryEntry(std::wstring& folder, std::wstring (LxdLibTxt::*value)());

    std::unique_ptr<LxdAttributesTxt> m_attributes;
    std::unique_ptr<LxdEndLinesTxt> m_endLines;
    std::unique_ptr<LxdLineOneTxt> m_lineOne;
    std::unique_ptr<LxdLibTxt> m_libEntry;
};

