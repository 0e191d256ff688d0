#pragma once
// The source of a book's content for the book compiler: hands the tree build one item after the
// other (its outline level, id, kinds, name, caption and content), and the import of the input
// folder's files the items that no article used.
#include "LxdExport.h"
#include <cstdint>
#include <string>

#include "lxu/types.h"

enum eMOType : std::int32_t;
enum eLocation : std::int32_t;

class LXD_API LxdBookContent {
public:
    LxdBookContent() = default;
    LxdBookContent(const LxdBookContent&) = default;
    LxdBookContent& operator=(const LxdBookContent&) = default;
    virtual ~LxdBookContent();

    // Opens the input; false in the base.
    virtual bool LoadContent();
    // The current item.
    virtual std::int16_t GetLevel() = 0;
    virtual DWORD GetID() = 0;
    virtual eMOType GetMOType() = 0;
    virtual BYTE GetMediaType() = 0;
    virtual BYTE GetFormat() = 0;
    virtual std::wstring GetName() = 0;
    virtual std::wstring GetCaption() = 0;
    virtual BYTE GetHtmlLevel() = 0;
    // The content's text, or the name of its file.
    virtual std::wstring GetViewData() = 0;
    virtual eLocation GetLocation() = 0;
    // The path of the content's file.
    virtual std::wstring GetMediaFileName() = 0;
    // Whether the content is to be taken from the file.
    virtual BYTE IsViewdataFileName() = 0;
    // The relative path ("/" separators, perhaps beginning with "./") of the next item of the
    // input that no article used, marked used as it is handed out; false when none is left (the
    // base has none).
    virtual bool GetNextUnusedItem(std::wstring& path);
    // Steps onto the next item; false when the input is exhausted (the base has none). A source
    // stands before its first item after LoadContent.
    virtual bool NextItem();

    void SetBookDir(const std::wstring& folder) { m_bookDir = folder; }
    void SetInputDir(const std::wstring& folder) { m_inputDir = folder; }
    std::wstring GetBookDir() const { return m_bookDir; }
    std::wstring GetInputDir() const { return m_inputDir; }
    // 0 for the native source, 1 for the package import.
    std::int32_t GetKind() const { return m_kind; }

protected:
    std::int32_t m_kind = 0;
    std::wstring m_bookDir;
    std::wstring m_inputDir;
};
