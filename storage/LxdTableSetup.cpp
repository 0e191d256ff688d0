// The libraries of one process install their compressors for the table layer in turn: a library
// made while another is open (a book compiler's own library, say) installs its compressor over
// the other's, and when it ends the other's is installed again, whatever order they end in.
#include "LxdTableCodebase.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Installed {
    const LxdTableSetup* setup;
    LxdCompress* compressor;
};

std::mutex& SetupsMutex() {
    static std::mutex mutex;
    return mutex;
}

// The setups alive, the newest last; the newest one's compressor is the installed one.
std::vector<Installed>& Setups() {
    static std::vector<Installed> setups;
    return setups;
}

} // namespace

LxdTableSetup::LxdTableSetup(LxdCompress* compressor) {
    std::lock_guard<std::mutex> lock(SetupsMutex());
    LxdTableCodebase::CreateCompressor(compressor);
    Setups().push_back({this, LxdTableCodebase::GetCompressor()});
}

LxdTableSetup::~LxdTableSetup() {
    std::lock_guard<std::mutex> lock(SetupsMutex());
    std::vector<Installed>& setups = Setups();
    const auto mine = std::find_if(setups.begin(), setups.end(), [this](const Installed& s) { return s.setup == this; });
    const bool newest = mine != setups.end() && std::next(mine) == setups.end();
    if (mine != setups.end()) setups.erase(mine);
    // An older setup ending leaves the newer one's compressor in place.
    if (!newest) return;
    if (setups.empty())
        LxdTableCodebase::DestroyCompressor(false);
    else
        LxdTableCodebase::CreateCompressor(setups.back().compressor);
}
