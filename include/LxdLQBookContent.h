#pragma once
// The content source of a book in the native input form. The native tree table reads the input
// itself, so this source only tells where the book's "Tree.txt" lies; its item operations answer
// neutral values and are not used.
#include "LxdBookContent.h"
#include "LxdExport.h"

#include <string>

class LXD_API LxdLQBookContent : public LxdBookContent {
public:
    LxdLQBookContent();
    ~LxdLQBookContent() override;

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
    bool GetNextUnusedItem(std::wstring& path) override;
    bool NextItem() override;

    // The input folder's "Tree.txt".
    std::wstring GetTreeFileName() const;
};
