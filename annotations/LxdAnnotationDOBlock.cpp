// PENDING: the note's HTML block in its article's page (replaced by its implementation).
#include "LxdAnnotationDO.h"

eAnnotationPlace LxdAnnotationDO::GetAnnotationPlace() { return static_cast<eAnnotationPlace>(1); }
std::wstring LxdAnnotationDO::PrepareData(bool) { return {}; }
std::wstring LxdAnnotationDO::GetButtonLink(std::wstring, std::wstring, std::wstring*) { return {}; }
std::wstring LxdAnnotationDO::GetEditbuttonLink(std::wstring*) { return {}; }
std::wstring LxdAnnotationDO::GetDeletebuttonLink(std::wstring*) { return {}; }
std::wstring LxdAnnotationDO::GetIcon() { return {}; }
std::wstring LxdAnnotationDO::GetAttributesText(std::wstring&) { return {}; }
