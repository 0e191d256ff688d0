// The list updater of embedded objects: finding, checking and taking out "<!EMBEDDED=id>".
#include "LxdAmiListUpdater.h"

#include "LxdCompiler.h"
#include "LxdLayoutConstants.h"
#include "LxdTable.h"
#include "lxu/numbers.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr wchar_t kTagEnd[] = L">";
constexpr eLQMessage kBadEmbedding{80};

} // namespace

LxdAmiListUpdater::LxdAmiListUpdater(LxdBook* book, LxdCompiler* compiler) : LxdListUpdater(book, compiler) {}

LxdAmiListUpdater::~LxdAmiListUpdater() = default;

std::wstring LxdAmiListUpdater::GetStartMarker() { return GetConstStrEMBEDDED(); }

std::wstring LxdAmiListUpdater::GetEndMarker() { return kTagEnd; }

eLQMessage LxdAmiListUpdater::GetBadReferenceMsg() { return kBadEmbedding; }

// Hands the search to the base class, which presumably works from the start and end markers
// returned above; text, position and length are passed through unchanged.
bool LxdAmiListUpdater::FindNextReference(std::wstring& text, DWORD& position, DWORD& length) {
    return FindMarkedReference(text, position, length);
}

// A reference is good only if its id differs from the article's own and Find returns 0, meaning
// the tree table holds that id. Otherwise the bad-reference message goes out when a compiler is
// set. Without a tree table nothing is parsed or reported, and referencedId keeps its old value.
bool LxdAmiListUpdater::CheckReference(DWORD articleId, std::wstring& referenceText, DWORD& referencedId) {
    if (!m_treeTable) return false;
    referencedId = WstrToDWORD(referenceText);
    if (referencedId != articleId &&
        m_treeTable->Find(static_cast<std::uint32_t>(referencedId), lxd::tag::ID, true) == 0)
        return true;
    if (m_compiler) m_compiler->SendMsg(GetBadReferenceMsg(), articleId, referencedId);
    return false;
}

// Takes out the first complete marker for the id and returns true on every path, even when none is
// found.
bool LxdAmiListUpdater::RemoveReference(std::wstring& text, DWORD& referencedId) {
    std::wstring digits;
    DWordToWstrDec(digits, referencedId, false);
    const std::wstring marker = GetStartMarker() + digits;
    for (std::size_t at = text.find(marker); at != std::wstring::npos; at = text.find(marker, at + 1)) {
        // The id ends where the reference text ends: at ">" or a blank.
        const std::size_t after = at + marker.size();
        // Keeps id 12 from matching the start of 123: the character after "12" is "3", so the
        // search goes on one place further.
        if (after >= text.size() || (text[after] != L'>' && text[after] != L' ')) continue;
        const std::size_t close = text.find(kTagEnd, after);
        if (close == std::wstring::npos) return true; // an unclosed marker is left as it is
        // Both ends are included: at = 5 and close = 20 erase 16 characters.
        text.erase(at, close + 1 - at);
        return true;
    }
    return true;
}
