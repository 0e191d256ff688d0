#pragma once
// The base of the compilers: the channel through which compile work, and every table given a
// compiler, reports numbered messages and progress to the host program.
#include "LxdExport.h"
#include <cstdint>
#include <string>

#include "lxu/messages.h"
#include "lxu/types.h"

// Stage of a progress report; the values belong to the callers (a table's fill reports 7 when
// it starts and 0 for each step). Write a value as eContextProgressIndicator{7}.
enum eContextProgressIndicator : std::int32_t {};

// The host's message sink: (context, code, three strings any of which may be null, debug flag).
// The strings live only for the call.
using LxdMsgCallback = void (*)(void* context, eLQMessage code, std::wstring* first, std::wstring* second,
                                std::wstring* third, bool debug);
// The host's progress sink: (current, total, stage, value, text); false asks to cancel.
using LxdProgressCallback = bool (*)(DWORD current, DWORD total, eContextProgressIndicator context,
                                     std::int32_t value, std::wstring* text);

// Holds the host's callbacks and forwards to them; a missing callback drops messages and lets
// progress go on. Copies report to the same host.
class LXD_API LxdCompiler {
public:
    LxdCompiler() = default;
    LxdCompiler(const LxdCompiler&) = default;
    LxdCompiler& operator=(const LxdCompiler&) = default;
    virtual ~LxdCompiler() = default;

    // Stores the message callback and the context handed back to it; null switches messages off.
    void SetMsgCallback(LxdMsgCallback callback, void* context);
    // Stores the progress callback; null switches progress off.
    void SetProgressCallback(LxdProgressCallback callback);

    // Calls the message callback with (context, code, the three pointers unchanged, false).
    void SendMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third);
    // As SendMsg, with the debug flag true.
    void SendDBGMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third);
    // The progress callback's answer for the five arguments; true when none is set.
    bool Progress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                  std::wstring* text);

private:
    LxdMsgCallback m_msgCallback = nullptr;
    LxdProgressCallback m_progressCallback = nullptr;
    void* m_msgContext = nullptr;
};
