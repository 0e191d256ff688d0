#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "LxdCompress.h"
#include "LxdTableCodebase.h"

namespace {

// Guards the installed compressor and the list below: table objects are made and ended on any
// thread, and the library installs its own compressor outside any table operation.
std::mutex& CompressorMutex() {
    static auto* mutex = new std::mutex; // table objects may end after static destructors
    return *mutex;
}

// Compressors made by table objects and not yet deleted: a maker deletes its own at its end only
// while it still exists, whatever was installed over it meanwhile. Used under CompressorMutex.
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

LxdCompress* MakeCompressor() {
    try {
        return new LxdCompress();
    } catch (...) {
        return nullptr; // nothing installed when it cannot be made
    }
}

} // namespace

LxdCompress* LxdTableCodebase::GetCompressor() {
    std::lock_guard<std::mutex> lock(CompressorMutex());
    return m_pCompressor;
}

void LxdTableCodebase::CreateCompressor(LxdCompress* compressor) {
    if (!compressor) compressor = MakeCompressor();
    std::lock_guard<std::mutex> lock(CompressorMutex());
    m_pCompressor = compressor;
}

void LxdTableCodebase::DestroyCompressor(bool deleteIt) {
    LxdCompress* installed = nullptr;
    {
        std::lock_guard<std::mutex> lock(CompressorMutex());
        installed = std::exchange(m_pCompressor, nullptr);
        if (!deleteIt || !installed) return;
        Forget(installed);
    }
    delete installed;
}

LxdCompress* LxdTableCodebase::MakeOwnCompressor() {
    // The check and the install are one step: two objects made at once make one compressor.
    std::lock_guard<std::mutex> lock(CompressorMutex());
    if (m_pCompressor) return nullptr;
    m_pCompressor = MakeCompressor();
    if (m_pCompressor) TableMade().push_back(m_pCompressor);
    return m_pCompressor;
}

void LxdTableCodebase::EndOwnCompressor(LxdCompress* made) {
    if (!made) return;
    {
        std::lock_guard<std::mutex> lock(CompressorMutex());
        // Replaced meanwhile or not, nobody reaches it once it is forgotten; already deleted
        // (DestroyCompressor) when it is not on the list any more.
        if (!Forget(made)) return;
        if (m_pCompressor == made) m_pCompressor = nullptr;
    }
    delete made;
}
