// PENDING: replaced whole by the parsers' owner.
#include "LxdHilightParse.h"

#include "lxu/codepage.h"

LxdHilightParse::LxdHilightParse() { Reset(); }
LxdHilightParse::LxdHilightParse(const std::wstring& text, bool textIsLowerCase) : m_textIsLowerCase(textIsLowerCase) {
    SetText(text);
}
LxdHilightParse::~LxdHilightParse() = default;
void LxdHilightParse::SetText(const std::wstring& text) {
    Reset();
    m_reference = m_textIsLowerCase ? text : WstrToLower(text);
}
void LxdHilightParse::Reset() {
    m_reference.clear();
    m_result.clear();
    m_hasStart = m_hasEnd = true;
}
unsigned long LxdHilightParse::FindMarker(const std::wstring&, unsigned long&, bool) { return kNoPosition; }
bool LxdHilightParse::Parse(const std::wstring& stored) {
    m_result = stored;
    return true;
}
bool LxdHilightParse::TakeTagHandled() {
    const bool handled = m_tagHandled;
    m_tagHandled = false;
    return handled;
}
void LxdHilightParse::DeleteSpanTag() { DeleteTag(); }
bool LxdHilightParse::ParseLine(const std::wstring& text) { return LxuHTMLParse::ParseLine(text); }
bool LxdHilightParse::StartTag(const std::string&, const std::string&) { return true; }
void LxdHilightParse::EndTag(const std::string&, const std::string&) {}
bool LxdHilightParse::PrintOut() { return true; }
bool LxdHilightParse::AppendSequence(int mode) { return LxuHTMLParse::AppendSequence(mode); }
void LxdHilightParse::OnTextRun(std::wstring&, unsigned long&, bool&) {}
void LxdHilightParse::OnStartWord(std::wstring&, unsigned long&, unsigned long&, bool&) {}
void LxdHilightParse::OnEndWord(std::wstring&, unsigned long&, unsigned long&, bool&) {}
