#include "LxdPacketSeams.h"

#include "LxdAnnotationPacketDO.h"
#include "LxdAnnotationPacketInfoTable.h"
#include "LxdAnnotationPacketTable.h"
#include "LxdAnnotationsOfPacketTable.h"
#include "lxu/files.h"

namespace lxd::note {

namespace {

// The table object only creates the file; the suppliers open it themselves.
template <class Table> bool Create(const std::wstring& path, eDBType type, LxdLibrary* library = nullptr) {
    Table table;
    table.Init(path, type, nullptr);
    if constexpr (requires { table.SetLibrary(library); }) table.SetLibrary(library);
    return table.CreateTable();
}

// The library's tables of packets seen for import or export live in the user folder "Export",
// which is made with them when it is missing.
template <class Table> bool CreateInUserFolder(const std::wstring& path, eDBType type) {
    const std::size_t slash = path.find_last_of(L'/');
    if (slash != std::wstring::npos && slash > 0) CreateFullDir(path.substr(0, slash));
    return Create<Table>(path, type);
}

} // namespace

bool CreatePacketTable(const std::wstring& path, eDBType type, LxdLibrary* library) {
    return Create<LxdAnnotationPacketTable>(path, type, library);
}

bool CreatePacketsOfExportTable(const std::wstring& path, eDBType type) {
    return CreateInUserFolder<LxdAnnotationsOfPacketTable>(path, type);
}

bool CreatePacketInfoTable(const std::wstring& path, eDBType type) {
    return CreateInUserFolder<LxdAnnotationPacketInfoTable>(path, type);
}

bool IsImportExportPacket(const LxdDO& packet) {
    auto* object = dynamic_cast<const LxdAnnotationPacketDO*>(&packet);
    return object && object->GetIsForImportExport();
}

bool HasMyAnnotations(LxdBookDO& record) {
    LxdAnnotationPacketDO packet(&record);
    packet.SetToMyAnnotationPacket();
    return packet.HasAnnotations();
}

} // namespace lxd::note
