#pragma once
// The manifest of an OEB package: its items (id, href, media type) in file order, with a cursor
// that the OEB import walks. Built from the manifest section's markup.
#include "LxdExport.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class LXD_API LxdOebPackageManifestItem {
public:
    LxdOebPackageManifestItem() = default;
    LxdOebPackageManifestItem(const LxdOebPackageManifestItem&) = default;
    LxdOebPackageManifestItem& operator=(const LxdOebPackageManifestItem&) = default;
    virtual ~LxdOebPackageManifestItem();

    // Empty when the item does not name them.
    std::wstring m_id;
    std::wstring m_href;
    std::wstring m_mediaType;
    // Set when a document of the package refers to the item through an "<object" tag.
    bool m_object = false;
    // Set when the item became a document or a media item of the book.
    bool m_used = false;
};

class LXD_API LxdOebPackageManifest {
public:
    LxdOebPackageManifest() = default;
    // The manifest owns its items: it is not copied.
    LxdOebPackageManifest(const LxdOebPackageManifest&) = delete;
    LxdOebPackageManifest& operator=(const LxdOebPackageManifest&) = delete;
    // Deletes every item.
    virtual ~LxdOebPackageManifest();

    // Appends one item per "item" element of the markup (the markup is read as the content of one
    // element, recovering from what XML would refuse) and sets the cursor on the first. Always
    // true.
    bool Load(const std::wstring& manifest);
    // One item from its attributes in document order: of the first three, those named "id",
    // "href" and "media-type" fill the item. False, adding nothing, for an item without
    // attributes.
    bool AddItem(const std::vector<std::pair<std::wstring, std::wstring>>& attributes);
    // Walks the items from the first, each becoming current, up to the first whose id (byId) or
    // href equals the key exactly; false when none does.
    bool FindItem(const std::wstring& key, bool byId);
    // Makes the item of that index current; false when there is none.
    bool GoToItem(std::uint32_t index);
    // Deletes every item; no item is current.
    void Clear();

    std::size_t GetItemCount() const { return m_items.size(); }

    // The cursor, read by the OEB import directly: the current item (null when there is none)
    // and its index.
    LxdOebPackageManifestItem* m_currentItem = nullptr;
    std::uint32_t m_cursorIndex = 0;

private:
    void SetCursor(std::size_t index);

    std::vector<LxdOebPackageManifestItem*> m_items;
};
