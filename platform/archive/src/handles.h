#pragma once
// Entry-wise access to archives through numbered handles: reading entry headers, copying
// entries from one archive into a new one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "cx/cx_api.h"

namespace cxm {

struct OpenArchive;

class HandleTable {
public:
    HandleTable();
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // A new handle, or a negative result.
    std::int32_t Open(const std::string& path, int mode, const std::string& password);
    short Close(std::int32_t handle);
    // Reads the entry after the record's position (from the first when `first`) into the record:
    // 0 when one was read, 1 past the last, negative for an unknown handle.
    std::int8_t Read(cxHeader_tag* record, bool first);
    // The whole size of the entry last read into the record, or a negative result.
    std::int64_t EntrySize(const cxHeader_tag* record) const;
    short Copy(std::int32_t source, std::int32_t destination, const cxHeader_tag* record,
               const std::string& password);
    short WriteHeader(const cxHeader_tag* record);
    // Drops every handle; archives being created are not written.
    void Clear();

private:
    std::shared_ptr<OpenArchive> Find(std::int32_t handle, bool writing) const;

    std::map<std::int32_t, std::shared_ptr<OpenArchive>> m_open;
    std::int32_t m_next = 1;
};

} // namespace cxm
