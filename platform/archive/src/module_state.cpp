#include "module_state.h"

#include <cstring>
#include <string.h>

namespace cxm {

void SecretText::Set(const char* text) {
    Clear();
    if (text) m_text.assign(text);
}

void SecretText::Clear() {
    if (!m_text.empty()) explicit_bzero(m_text.data(), m_text.size());
    m_text.clear();
    m_text.shrink_to_fit();
}

ModuleState& State() {
    static ModuleState state;
    return state;
}

} // namespace cxm
