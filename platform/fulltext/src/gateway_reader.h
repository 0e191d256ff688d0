#pragma once
// The engine's side of the document gateway: between open and close, the stored fields of a row
// of keys and the indexed text of one key, read as the gateway's stream of chunks.
#include <string>
#include <vector>

#include "lxft/vdk_api.h"

namespace lxft {

class GatewayReader {
public:
    GatewayReader(const VdkGateway& gateway, VdkHandle collection);
    ~GatewayReader();
    GatewayReader(const GatewayReader&) = delete;
    GatewayReader& operator=(const GatewayReader&) = delete;

    bool IsOpen() const { return open_; }
    // For each key in order, the values of the fields in order; false when the gateway refused or
    // handed back a record of another shape.
    bool ReadFields(const std::vector<std::string>& keys, const std::vector<std::string>& fields,
                    std::vector<std::vector<std::string>>& rows);
    // The whole text of the key's field, chunk by chunk until the gateway clears its more-data flag.
    bool ReadText(const std::string& key, const char* field, std::string& text);

private:
    const VdkGateway& gateway_;
    void* context_ = nullptr;
    bool open_ = false;
};

} // namespace lxft
