#pragma once
// Shared pieces of the engine benchmarks: a scratch folder removed at exit and an engine context
// set up with the options the table layer runs it with.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "xbase/engine.h"

namespace bench {

// A fresh folder under the temporary folder, made on first use and removed at exit.
// The name is never destroyed, so that the exit handler still finds it.
inline const std::string& ScratchFolder(const char* name) {
    static const std::string* folder = [name] {
        auto* pattern = new std::string(
            (std::filesystem::temp_directory_path() / (std::string(name) + ".XXXXXX")).string());
        if (!::mkdtemp(pattern->data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(nullptr), ec);
        });
        return pattern;
    }();
    return *folder;
}

// The engine context with the table layer's options (no caching, create replaces, 33-byte memo
// blocks, cp1252 mark, errors only as codes).
struct Engine {
    CODE4 c4{};
    explicit Engine(int accessMode = XB_DENY_NONE) {
        code4init(&c4);
        c4.accessMode = accessMode;
        c4.codePage = 3;
        c4.errOff = 1;
        c4.errOpen = 0;
        c4.memSizeMemo = 33;
        c4.optimize = 0;
        c4.optimizeWrite = 0;
        c4.safety = 0;
        c4.singleOpen = 0;
    }
    ~Engine() { code4initUndo(&c4); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
};

} // namespace bench
