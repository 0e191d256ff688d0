#pragma once
// The spine of an OEB package: the reading order as a list of manifest item ids, with a cursor.
// Built from the spine section's markup.
#include "LxdExport.h"
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class LXD_API LxdOebPackageSpine {
public:
    LxdOebPackageSpine() = default;
    LxdOebPackageSpine(const LxdOebPackageSpine&) = default;
    LxdOebPackageSpine& operator=(const LxdOebPackageSpine&) = default;
    virtual ~LxdOebPackageSpine();

    // Appends one idref per "itemref" element of the markup (read as the content of one element,
    // recovering from what XML would refuse) and sets the cursor on the first. Always true.
    bool Load(const std::wstring& spine);
    // Appends the value of the first attribute, whatever its name (empty without attributes).
    bool AddItemRef(const std::vector<std::pair<std::wstring, std::wstring>>& attributes);
    // The idref at the cursor, which moves on; empty at the end.
    std::wstring NextIdRef();
    void Clear();

    const std::vector<std::wstring>& GetIdRefs() const { return m_idRefs; }

private:
    std::vector<std::wstring> m_idRefs;
    std::size_t m_cursor = 0;
};
