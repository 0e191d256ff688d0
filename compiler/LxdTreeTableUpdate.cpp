// The tree table as an update packet's table (a record made from a data object), and the
// normalisation of an article text's field header.
#include "LxdTreeTable.h"

#include "LxdDO.h"
#include "LxdDOID.h"
#include "LxdMediaDO.h"
#include "LxdTable.h"
#include "lxu/clean.h"
#include "lxu/codepage.h"
#include "storage/LxdFieldNames.h"

namespace f = lxd::fld;

// An embedded object lies outside the outline; any other hangs under its parent id at the
// child number given. The object's own SaveData comes last and prevails.
bool LxdTreeTable::AddDOtoUpdateTree(LxdDO* object, DWORD childNumber) {
    if (!object || !m_pTable) return false;
    auto* hierarchical = dynamic_cast<LxdHierarchicalDO*>(object);
    if (!hierarchical) return false;
    auto* media = dynamic_cast<LxdMediaDO*>(object);
    const bool embedded = media && media->GetMOType() == LXD_MO_EMBEDDED;
    LxdDOID* id = object->GetID(nullptr, false);
    if (!id) return false;
    LxdDOID* parent = hierarchical->GetParentID();
    if (!parent) return false;
    LxdTable& t = *m_pTable;
    if (t.StartAppend() != 0) return false;
    t.Blank();
    t.SetField(f::ID, std::uint32_t{id->GetID()});
    if (embedded) {
        t.SetField(f::PARENTID, std::uint32_t{0xFFFFFFFF});
        t.SetField(f::CHILDNUM, std::uint32_t{0xFFFFFFFF});
        t.SetField(f::NUMCHILD, std::uint32_t{0xFFFFFFFF});
    } else {
        t.SetField(f::PARENTID, std::uint32_t{parent->GetID()});
        t.SetField(f::CHILDNUM, std::uint32_t{childNumber});
        t.SetField(f::NUMCHILD, std::uint32_t{0});
    }
    object->SaveData(&t);
    return t.Append() == 0;
}

namespace {

unsigned short HeaderValueMask() {
    return Get_const_CS_CROP() | Get_const_CS_NON_STANDARD_ASCII() | Get_const_CS_LOWERCASE() |
           Get_const_CS_EXTENDED() | Get_const_CS_HTML_TAGS() | Get_const_CS_HTML_DECIMAL_ENTITIES() |
           Get_const_CS_HTML_CHARACTER_ENTITIES();
}

void ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
    for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The blanks on both sides of every ";" go, until none is left.
void TightenSemicolons(std::wstring& value) {
    while (value.find(L" ;") != std::wstring::npos || value.find(L"; ") != std::wstring::npos) {
        ReplaceAll(value, L" ;", L";");
        ReplaceAll(value, L"; ", L";");
    }
}

} // namespace

/* The header is the run of markers "<!name=value>" before the first "<!>". Each value except
   that of "embedded" is cleaned in place; the walk goes on after the replaced value and the
   header's end moves with the edits, so a value that shrinks hides no marker. A marker
   without its "=" or its ">" before the header's end stops the walk: the text from there on
   stays as it is. */
void LxdTreeTable::CleanFields(std::wstring& text) {
    ReplaceAll(text, L"<p>", L"<P>");
    std::size_t end = text.find(L"<!>");
    if (end == std::wstring::npos) return;
    for (std::size_t at = text.find(L"<!"); at != std::wstring::npos && at < end; at = text.find(L"<!", at)) {
        const std::size_t equals = text.find(L'=', at + 2);
        if (equals == std::wstring::npos || equals >= end) return;
        const std::size_t close = text.find(L'>', equals + 1);
        if (close == std::wstring::npos || close >= end) return;
        const std::wstring name = WstrToLower(text.substr(at + 2, equals - at - 2));
        const std::size_t start = equals + 1;
        std::wstring value = text.substr(start, close - start);
        if (name != L"embedded") {
            CleanString(value, HeaderValueMask());
            TightenSemicolons(value);
            text.replace(start, close - start, value);
            end = end - (close - start) + value.size();
        }
        at = start + value.size();
    }
}
