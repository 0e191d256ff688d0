// PENDING: the free-text words and operators (replaced by their implementation).
#include "LxdQryHandlerVerity.h"

bool LxdQryHandlerVerity::IsOperatorWord(const std::wstring&) { return false; }
bool LxdQryHandlerVerity::ContainsOperatorWord(const std::wstring&) { return false; }
bool LxdQryHandlerVerity::CheckFreeText(std::wstring&) { return false; }
bool LxdQryHandlerVerity::TranslateOperators(std::wstring&) { return true; }
void LxdQryHandlerVerity::PrefixWords(std::wstring&, const std::wstring&) {}
void LxdQryHandlerVerity::JoinWords(std::wstring&, const std::wstring&) {}
