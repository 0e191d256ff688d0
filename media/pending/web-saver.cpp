// Temporary stand-ins until the page saver lands; never merged to main.
#include "../LxdFreezeURL.h"

LxdFreezeURL::LxdFreezeURL() = default;
LxdFreezeURL::~LxdFreezeURL() = default;
void LxdFreezeURL::SetCallback(LxuTransferCallback callback, void* context) {
    m_callback = callback;
    m_context = context;
}
bool LxdFreezeURL::SavePage(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                            const std::wstring&, const std::wstring&) {
    return false;
}
namespace lxd {
bool StripPageScripts(const std::wstring&) { return false; }
}
