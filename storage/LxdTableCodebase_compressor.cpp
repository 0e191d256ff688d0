#include <algorithm>
#include <vector>

#include "LxdCompress.h"
#include "LxdTableCodebase.h"

namespace {

// Compressors made by table objects and not yet deleted: a maker deletes its own at its end only
// while it still exists, whatever was installed over it meanwhile.
std::vector<LxdCompress*>& TableMade() {
    static auto* made = new std::vector<LxdCompress*>; // table objects may end after static destructors
    return *made;
}

bool Forget(LxdCompress* compressor) {
    auto& made = TableMade();
    auto it = std::find(made.begin(), made.end(), compressor);
    if (it == made.end()) return false;
    made.erase(it);
    return true;
}

} // namespace

LxdCompress* LxdTableCodebase::GetCompressor() { return m_pCompressor; }

void LxdTableCodebase::CreateCompressor(LxdCompress* compressor) {
    if (!compressor) {
        try {
            compressor = new LxdCompress();
        } catch (...) {
            compressor = nullptr; // nothing installed when it cannot be made
        }
    }
    m_pCompressor = compressor;
}

void LxdTableCodebase::DestroyCompressor(bool deleteIt) {
    LxdCompress* installed = m_pCompressor;
    m_pCompressor = nullptr;
    if (deleteIt && installed) {
        Forget(installed);
        delete installed;
    }
}

LxdCompress* LxdTableCodebase::MakeOwnCompressor() {
    if (m_pCompressor) return nullptr;
    CreateCompressor(nullptr);
    if (m_pCompressor) TableMade().push_back(m_pCompressor);
    return m_pCompressor;
}

void LxdTableCodebase::EndOwnCompressor(LxdCompress* made) {
    if (!made) return;
    if (m_pCompressor == made) {
        DestroyCompressor(true);
    } else if (Forget(made)) {
        delete made; // replaced meanwhile: nobody reaches it any more
    }
}
