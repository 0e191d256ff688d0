// The spine's idrefs from its markup, and the cursor over them.
#include "LxdOebPackageSpine.h"

#include "compiler/LxdOebPackageXml.h"

namespace xml = lxd::oebxml;

LxdOebPackageSpine::~LxdOebPackageSpine() = default;

bool LxdOebPackageSpine::Load(const std::wstring& spine) {
    xml::Document doc;
    if (xml::ParseContent(spine, doc))
        for (const xmlNode* element : xml::ElementsInOrder(doc.get()))
            if (xml::QualifiedName(element) == L"itemref") AddItemRef(xml::AttributesOf(element));
    // Reading starts again at the first entry, even when entries from an earlier load are still
    // held.
    m_cursor = 0;
    return true;
}

bool LxdOebPackageSpine::AddItemRef(const std::vector<std::pair<std::wstring, std::wstring>>& attributes) {
    // An itemref without attributes still takes a place, as an empty string.
    m_idRefs.push_back(attributes.empty() ? std::wstring() : attributes.front().second);
    return true;
}

// Hands out one entry per call in spine order; past the end it returns an empty string and the
// cursor stays put.
std::wstring LxdOebPackageSpine::NextIdRef() {
    if (m_cursor >= m_idRefs.size()) return {};
    return m_idRefs[m_cursor++];
}

void LxdOebPackageSpine::Clear() {
    m_idRefs.clear();
    m_cursor = 0;
}
