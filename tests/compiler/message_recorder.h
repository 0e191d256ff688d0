#pragma once
// A host for compile work: records every message with its strings (null kept apart from empty)
// and every progress report, and can cancel at a chosen report.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LxdCompiler.h"

namespace lxdtest {

struct RecordedMessage {
    void* context = nullptr;
    int code = 0;
    std::optional<std::wstring> first, second, third; // nullopt: the pointer was null
    bool debug = false;
    bool operator==(const RecordedMessage&) const = default;
};

struct RecordedProgress {
    DWORD current = 0;
    DWORD total = 0;
    std::int32_t context = 0;
    bool operator==(const RecordedProgress&) const = default;
};

class MessageRecorder {
public:
    MessageRecorder() = default;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    ~MessageRecorder() {
        if (s_current == this) s_current = nullptr;
    }
    // Points `compiler`'s message and progress callbacks at this recorder.
    void Attach(LxdCompiler& compiler) {
        compiler.SetMsgCallback(&MessageRecorder::OnMessage, this);
        s_current = this;
        compiler.SetProgressCallback(&MessageRecorder::OnProgress);
    }
    // The codes of the messages that are not debug messages, in order.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const RecordedMessage& m : messages)
            if (!m.debug) codes.push_back(m.code);
        return codes;
    }

    std::vector<RecordedMessage> messages;
    std::vector<RecordedProgress> progress;
    // The fourth argument of each progress report, in the same order.
    std::vector<std::int32_t> values;
    // The progress report (counted from 1) that answers false; 0 never.
    std::size_t cancelAt = 0;
    // The first progress report of those that all answer false, as a host does once its user
    // has cancelled; 0 never.
    std::size_t cancelFrom = 0;

private:
    static std::optional<std::wstring> Copy(const std::wstring* text) {
        return text ? std::optional<std::wstring>(*text) : std::nullopt;
    }
    static void OnMessage(void* context, eLQMessage code, std::wstring* first, std::wstring* second,
                          std::wstring* third, bool debug) {
        static_cast<MessageRecorder*>(context)->messages.push_back(
            {context, static_cast<int>(code), Copy(first), Copy(second), Copy(third), debug});
    }
    // The progress callback carries no context: it reports to the recorder attached last.
    static bool OnProgress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                           std::wstring*) {
        MessageRecorder* self = s_current;
        if (!self) return true;
        self->progress.push_back({current, total, static_cast<std::int32_t>(context)});
        self->values.push_back(value);
        if (self->cancelFrom != 0 && self->progress.size() >= self->cancelFrom) return false;
        return self->cancelAt == 0 || self->progress.size() != self->cancelAt;
    }
    static inline MessageRecorder* s_current = nullptr;
};

} // namespace lxdtest
