#pragma once
// A document gateway over documents held in memory, registered in engine sessions of the
// module's table, and a small engine fixture around it: a temporary engine home, sessions whose
// messages are kept, collections whose user data is a MemoryBook.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "api_table.h"
#include "lxft/vdk_api.h"
#include "test_support.h"

namespace fttest {

struct MemoryDocument {
    std::string title, media, text;
};

// The user data of a collection: its documents by key, and what the engine asked of them.
struct MemoryBook {
    std::map<std::string, MemoryDocument> documents;
    bool refuseOpen = false;        // the gateway's open fails (-1, no context)
    int opened = 0, closed = 0;     // gateway contexts
    int openStreams = 0;            // streams open right now
    std::vector<std::uint32_t> chunks; // the byte count of every chunk handed out
};

const LxdFullTextApi& Api();
// The gateway every fixture session registers.
const VdkGateway& MemoryGateway();

class Engine {
public:
    Engine();
    ~Engine();

    const LxdFullTextApi& api = Api();
    lxdtest::TempDir temp;
    std::filesystem::path home;

    VdkHandle OpenSession(); // with the gateway, messages into `messages`
    VdkStatus Open(VdkHandle session, const std::filesystem::path& folder, int mode, MemoryBook* book,
                   VdkHandle& collection, const char* styleFolder = nullptr);
    // Opens a collection that must open, and a context on it.
    VdkHandle Collection(VdkHandle session, const std::filesystem::path& folder, int mode, MemoryBook* book);
    VdkHandle ContextOf(VdkHandle collection);

    VdkStatus Submit(VdkHandle collection, int action, const std::vector<std::string>& keys);
    // Services until the engine is idle (or a status other than 0); the last status.
    VdkStatus ServiceUntilIdle(VdkHandle context);

    // The keys found, in the engine's order (empty and `status` negative when refused).
    std::vector<std::string> Find(VdkHandle context, VdkHandle collection, const std::string& query,
                                  const char* sort = "TITLE asc", int maxHits = -1, VdkStatus* status = nullptr,
                                  VdkHandle* keep = nullptr);
    std::string KeyOf(VdkHandle context, std::uint32_t docId);
    std::string Field(VdkHandle context, std::uint32_t docId, const char* field);

    std::vector<std::string> messages;

private:
    std::vector<VdkHandle> sessions_;
    std::vector<VdkHandle> collections_;
    std::vector<VdkHandle> contexts_;
};

} // namespace fttest
