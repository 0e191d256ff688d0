// The compiler base: its folders and the forwarding of reports to the host's callbacks.
#include "LxdCompiler.h"

#include "lxu/numbers.h"

#include <utility>

namespace {

// The digits alone: the compilers' messages carry no leading blank (the table layer's do).
std::wstring Digits(DWORD value) {
    std::wstring text;
    DWordToWstrDec(text, value, false);
    return text;
}

} // namespace

void LxdCompiler::Init(std::wstring inputFolder, std::wstring outputFolder, std::wstring templateFolder,
                       eDBType type) {
    // Only this overload sets m_templateDir; the three-argument one it forwards to leaves that
    // folder as it was.
    m_templateDir = std::move(templateFolder);
    Init(std::move(inputFolder), std::move(outputFolder), type);
}

void LxdCompiler::Init(std::wstring inputFolder, std::wstring outputFolder, eDBType type) {
    m_inputDir = std::move(inputFolder);
    m_outputDir = std::move(outputFolder);
    m_dbType = type;
}

// The context is handed back as the first argument of each message; the progress callbacks receive
// none.
void LxdCompiler::SetMsgCallback(LxdMsgCallback callback, void* context) {
    m_msgCallback = callback;
    m_msgContext = context;
}

void LxdCompiler::SetProgressCallback(LxdProgressCallback callback) {
    m_progressCallback = callback;
}

void LxdCompiler::SetProgressTotalCallback(LxdProgressTotalCallback callback) {
    m_progressTotalCallback = callback;
}

// Without a callback the message is dropped. The pointers go through as given, so the host must
// expect null for unused texts; the final false separates these messages from those of SendDBGMsg,
// which passes true.
void LxdCompiler::SendMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third) {
    if (m_msgCallback) m_msgCallback(m_msgContext, code, first, second, third, false);
}

void LxdCompiler::SendDBGMsg(eLQMessage code, std::wstring* first, std::wstring* second,
                             std::wstring* third) {
    if (m_msgCallback) m_msgCallback(m_msgContext, code, first, second, third, true);
}

// The text lives only until this call returns, so a host that keeps it must copy it.
void LxdCompiler::SendMsg(eLQMessage code, DWORD number) {
    std::wstring text = Digits(number);
    SendMsg(code, &text, nullptr, nullptr);
}

// A missing third child of article 12 reaches the host as "12", "3" and null.
void LxdCompiler::SendMsg(eLQMessage code, DWORD first, DWORD second) {
    std::wstring firstText = Digits(first);
    std::wstring secondText = Digits(second);
    SendMsg(code, &firstText, &secondText, nullptr);
}

// The result is the host's wish to go on: LxdBookTableChecker::CheckBook ends its walk on false.
// With no callback it is true, so a run without a host is not cancelled.
bool LxdCompiler::Progress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                           std::wstring* text) {
    return m_progressCallback ? m_progressCallback(current, total, context, value, text) : true;
}

void LxdCompiler::SetProgressTotal(DWORD total) {
    if (m_progressTotalCallback) m_progressTotalCallback(total);
}
