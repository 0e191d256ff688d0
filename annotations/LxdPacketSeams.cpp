#include "LxdPacketSeams.h"

#include "LxdAnnotationPacketDO.h"
#include "LxdAnnotationPacketInfoTable.h"
#include "LxdAnnotationPacketTable.h"
#include "LxdAnnotationsOfPacketTable.h"

namespace lxd::note {

namespace {

// The table object only creates the file; the suppliers open it themselves.
template <class Table> bool Create(const std::wstring& path, eDBType type, LxdLibrary* library = nullptr) {
    Table table;
    table.Init(path, type, nullptr);
    if constexpr (requires { table.SetLibrary(library); }) table.SetLibrary(library);
    return table.CreateTable();
}

} // namespace

bool CreatePacketTable(const std::wstring& path, eDBType type, LxdLibrary* library) {
    return Create<LxdAnnotationPacketTable>(path, type, library);
}

bool CreatePacketsOfExportTable(const std::wstring& path, eDBType type) {
    return Create<LxdAnnotationsOfPacketTable>(path, type);
}

bool CreatePacketInfoTable(const std::wstring& path, eDBType type) {
    return Create<LxdAnnotationPacketInfoTable>(path, type);
}

bool IsImportExportPacket(const LxdDO& packet) {
    auto* object = dynamic_cast<const LxdAnnotationPacketDO*>(&packet);
    return object && object->GetIsForImportExport();
}

} // namespace lxd::note
