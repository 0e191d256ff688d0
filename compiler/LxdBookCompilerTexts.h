#pragma once
// Texts of the book compiler's stages, each a global of the compiler reached through its
// accessor.
#include <string>

// The version row of a book's attributes: "**A**", "**B**", ... stand for the parts of the
// compiler's dotted file version, in order; the template shows the first, second and fourth.
std::wstring GetConstStrBookCompilerVersionTemplate();
// In a template preference's name, marks the value for Mac readers.
std::wstring GetConstStrMacMarker();
