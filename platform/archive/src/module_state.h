#pragma once
// The state of one loaded copy of the library. Each copy is a module of its own, so two copies
// never share it.
#include <mutex>
#include <string>

#include "cx/buf2buf.h"
#include "cx/cx_api.h"
#include "handles.h"
#include "requests.h"

namespace cxm {

// A text kept only in memory and wiped when replaced or forgotten.
class SecretText {
public:
    SecretText() = default;
    ~SecretText() { Clear(); }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    void Set(const char* text);
    void Clear();
    const std::string& Get() const { return m_text; }

private:
    std::string m_text;
};

struct ModuleState {
    // Recursive: a progress function may use the buffer entry points of the same copy.
    std::recursive_mutex mutex;
    SecretText password;
    cxProgressFunction progress = nullptr;
    Run run;
    HandleTable handles;
    CXBuf2Buf buffers;
};

ModuleState& State();

} // namespace cxm
