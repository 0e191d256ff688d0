// The manifest's items from its markup, and the cursor over them.
#include "LxdOebPackageManifest.h"

#include "compiler/LxdOebPackageXml.h"

#include <memory>

namespace xml = lxd::oebxml;

LxdOebPackageManifestItem::~LxdOebPackageManifestItem() = default;

LxdOebPackageManifest::~LxdOebPackageManifest() { Clear(); }

// Items are appended to those already held, so a caller that wants only the new manifest calls
// Clear first. Markup that fails to parse adds nothing, and the result is still true.
bool LxdOebPackageManifest::Load(const std::wstring& manifest) {
    xml::Document doc;
    if (xml::ParseContent(manifest, doc))
        for (const xmlNode* element : xml::ElementsInOrder(doc.get()))
            if (xml::QualifiedName(element) == L"item") AddItem(xml::AttributesOf(element));
    SetCursor(0);
    return true;
}

bool LxdOebPackageManifest::AddItem(const std::vector<std::pair<std::wstring, std::wstring>>& attributes) {
    if (attributes.empty()) return false;
    auto item = std::make_unique<LxdOebPackageManifestItem>();
    // Only the first three attributes are read, as the item has three fields.
    for (std::size_t i = 0; i < attributes.size() && i < 3; ++i) {
        const auto& [name, value] = attributes[i];
        if (name == L"id") item->m_id = value;
        else if (name == L"href") item->m_href = value;
        else if (name == L"media-type") item->m_mediaType = value;
    }
    // The pointer is stored before the unique_ptr lets go, so a push_back that throws still frees
    // the item. From then on the list owns it until Clear.
    m_items.push_back(item.get());
    item.release();
    return true;
}

// The cursor moves along with the search: it stops on the first match, and a miss leaves it on the
// last item.
bool LxdOebPackageManifest::FindItem(const std::wstring& key, bool byId) {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        SetCursor(i);
        if ((byId ? m_items[i]->m_id : m_items[i]->m_href) == key) return true;
    }
    return false;
}

bool LxdOebPackageManifest::GoToItem(std::uint32_t index) {
    if (index >= m_items.size()) return false;
    SetCursor(index);
    return true;
}

void LxdOebPackageManifest::Clear() {
    for (LxdOebPackageManifestItem* item : m_items) delete item;
    m_items.clear();
    // Drops m_currentItem too, which would otherwise point at a deleted item.
    SetCursor(0);
}

// An index past the end gives a null item with index 0, so only the pointer tells an empty
// position from the first item.
void LxdOebPackageManifest::SetCursor(std::size_t index) {
    m_currentItem = index < m_items.size() ? m_items[index] : nullptr;
    m_cursorIndex = static_cast<std::uint32_t>(index < m_items.size() ? index : 0);
}
