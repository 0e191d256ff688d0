#pragma once
// An engine session: its home folder, its locale (which chooses the stemmer and the thesaurus of
// the terms), the owner's message callback and the one document gateway registered in it.
#include <memory>
#include <string>

#include "lxft/vdk_api.h"
#include "terms.h"

namespace lxft {

struct Session {
    std::string engineHome;
    std::string locale;
    VdkMessageCallback onMessage = nullptr;
    void* messageContext = nullptr;
    bool hasGateway = false;
    VdkGateway gateway{}; // its name points into gatewayName
    std::string gatewayName;
    std::unique_ptr<TermMaker> terms;

    void Message(const std::string& text) const;
};

// A session on an existing engine home; the locale names a folder of it, which may hold
// "thesaurus.txt".
VdkStatus OpenSession(const VdkSessionOptions* options, std::shared_ptr<Session>& session);

// Registers the session's gateway (its callbacks are copied); a session has one.
VdkStatus RegisterGateway(Session& session, const VdkGateway* gateway);

} // namespace lxft
