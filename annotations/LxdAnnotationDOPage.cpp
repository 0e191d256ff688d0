// PENDING: the note's own page and the style preview (replaced by their implementation).
#include "LxdAnnotationDO.h"

bool LxdAnnotationDO::PrepareData(std::wstring&, std::wstring&, std::wstring&, bool, bool*) { return false; }
bool LxdAnnotationDO::LoadToWstring(std::wstring&, std::wstring&, std::int32_t*) { return false; }
std::wstring LxdAnnotationDO::GetFileName() { return {}; }
bool LxdAnnotationDO::PrepareDataSample(std::wstring&, std::wstring&, std::wstring&, std::wstring&, std::wstring&,
                                        std::wstring&, std::wstring&, std::wstring&) {
    return false;
}
