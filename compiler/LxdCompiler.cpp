#include "LxdCompiler.h"

void LxdCompiler::SetMsgCallback(LxdMsgCallback callback, void* context) {
    m_msgCallback = callback;
    m_msgContext = context;
}

void LxdCompiler::SetProgressCallback(LxdProgressCallback callback) {
    m_progressCallback = callback;
}

void LxdCompiler::SendMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third) {
    if (m_msgCallback) m_msgCallback(m_msgContext, code, first, second, third, false);
}

void LxdCompiler::SendDBGMsg(eLQMessage code, std::wstring* first, std::wstring* second,
                             std::wstring* third) {
    if (m_msgCallback) m_msgCallback(m_msgContext, code, first, second, third, true);
}

bool LxdCompiler::Progress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                           std::wstring* text) {
    return m_progressCallback ? m_progressCallback(current, total, context, value, text) : true;
}
