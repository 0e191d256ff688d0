// PENDING: replaced whole by the parsers' owner.
#include "LxdInsertHilightParse.h"

LxdInsertHilightParse::LxdInsertHilightParse(const std::wstring& text, const std::wstring& colour)
    : LxdHilightParse(text, false), m_colour(colour) {}
LxdInsertHilightParse::~LxdInsertHilightParse() = default;
bool LxdInsertHilightParse::Parse(const std::wstring& stored) { return LxdHilightParse::Parse(stored); }
void LxdInsertHilightParse::CloseSpan() {}
bool LxdInsertHilightParse::StartTag(const std::string&, const std::string&) { return true; }
void LxdInsertHilightParse::EndTag(const std::string&, const std::string&) {}
void LxdInsertHilightParse::OnTextRun(std::wstring&, unsigned long&, bool&) {}
void LxdInsertHilightParse::OnStartWord(std::wstring&, unsigned long&, unsigned long&, bool&) {}
void LxdInsertHilightParse::OnEndWord(std::wstring&, unsigned long&, unsigned long&, bool&) {}
