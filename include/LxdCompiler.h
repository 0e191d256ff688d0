#pragma once
// The base of the compilers: the folders and table engine kind of a compile run, and the channel
// through which compile work, and every table given a compiler, reports numbered messages and
// progress to the host program.
#include "LxdExport.h"
#include <cstdint>
#include <string>

#include "LxdTypes.h"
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
// Announces the total of the progress run that follows.
using LxdProgressTotalCallback = void (*)(DWORD total);

// Holds the folders, the engine kind and the host's callbacks and forwards to the callbacks; a
// missing callback drops messages and lets progress go on. Nothing here sends a message of its
// own accord. Copies keep every field, so a copy works on the same folders and reports to the
// same host.
class LXD_API LxdCompiler {
public:
    // Empty folders, engine kind 0, no callbacks, no context.
    LxdCompiler() = default;
    LxdCompiler(const LxdCompiler&) = default;
    LxdCompiler& operator=(const LxdCompiler&) = default;
    virtual ~LxdCompiler() = default;

    // Stores the three folders and the engine kind.
    void Init(std::wstring inputFolder, std::wstring outputFolder, std::wstring templateFolder, eDBType type);
    // Stores the two folders and the engine kind; the template folder keeps its value.
    void Init(std::wstring inputFolder, std::wstring outputFolder, eDBType type);
    std::wstring GetInDir() const { return m_inputDir; }
    std::wstring GetOutDir() const { return m_outputDir; }

    // Stores the message callback and the context handed back to it; null switches messages off.
    void SetMsgCallback(LxdMsgCallback callback, void* context);
    // Stores the progress callback; null switches progress off.
    void SetProgressCallback(LxdProgressCallback callback);
    // Stores the progress-total callback; null switches it off.
    void SetProgressTotalCallback(LxdProgressTotalCallback callback);

    // Calls the message callback with (context, code, the three pointers unchanged, false).
    void SendMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third);
    // As SendMsg, with the debug flag true.
    void SendDBGMsg(eLQMessage code, std::wstring* first, std::wstring* second, std::wstring* third);
    // (the number's plain decimal digits, null, null)
    void SendMsg(eLQMessage code, DWORD number);
    // (plain decimal digits of the first, of the second, null)
    void SendMsg(eLQMessage code, DWORD first, DWORD second);
    // The progress callback's answer for the five arguments; true when none is set.
    bool Progress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                  std::wstring* text);
    // Hands the total to the progress-total callback when one is set.
    void SetProgressTotal(DWORD total);

protected:
    std::wstring m_inputDir;
    std::wstring m_outputDir;
    std::wstring m_templateDir; // set only by the three-folder Init; empty when not given
    eDBType m_dbType{};         // handed to every table the compiler makes

private:
    LxdMsgCallback m_msgCallback = nullptr;
    LxdProgressCallback m_progressCallback = nullptr;
    LxdProgressTotalCallback m_progressTotalCallback = nullptr;
    void* m_msgContext = nullptr;
};
