/*
 * Each accessor returns a copy of its function-local static, so callers cannot alter the shared
 * text.
 */
#include "LxdBookCompilerTexts.h"

std::wstring GetConstStrBookCompilerVersionTemplate() {
    static const std::wstring text = L"Version **A**.**B** (Build **D**)";
    return text;
}

std::wstring GetConstStrMacMarker() {
    static const std::wstring text = L"(mac)";
    return text;
}
