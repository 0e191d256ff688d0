/*
 * Builds a session from the caller's options and attaches its gateway. Texts are copied into the
 * session, while callbacks and the message context are kept as the pointers given, so the owner
 * must keep them valid as long as the session uses them.
 */
#include "session.h"

#include <filesystem>
#include <system_error>

namespace lxft {

// Without a callback the message is dropped.
void Session::Message(const std::string& text) const {
    if (onMessage) onMessage(messageContext, text.c_str());
}

VdkStatus OpenSession(const VdkSessionOptions* options, std::shared_ptr<Session>& session) {
    namespace fs = std::filesystem;
    if (!options || !options->engineHome || !*options->engineHome || !options->locale) return VDK_BAD_ARGUMENT;
    const std::string locale = options->locale;
    // The locale is one folder name of the engine home.
    if (locale.empty() || locale.find('/') != std::string::npos || locale == "." || locale == "..")
        return VDK_BAD_ARGUMENT;
    std::error_code ec;
    // With the error code, a failing file system check gives VDK_NOT_FOUND instead of an
    // exception.
    if (!fs::is_directory(fs::path(options->engineHome), ec)) return VDK_NOT_FOUND;

    auto made = std::make_shared<Session>();
    made->engineHome = options->engineHome;
    made->locale = locale;
    made->onMessage = options->onMessage;
    made->messageContext = options->messageContext;
    // Not checked for existence: TermMaker simply has no synonym groups when the file cannot be
    // read.
    const fs::path thesaurus = fs::path(made->engineHome) / locale / "thesaurus.txt";
    made->terms = std::make_unique<TermMaker>(locale, thesaurus.string());
    session = std::move(made);
    return VDK_OK;
}

VdkStatus RegisterGateway(Session& session, const VdkGateway* gateway) {
    if (!gateway || !gateway->open || !gateway->close || !gateway->readDocuments || !gateway->freeDocuments ||
        !gateway->openStream || !gateway->readStream || !gateway->closeStream)
        return VDK_BAD_ARGUMENT;
    // A second registration fails and leaves the first in place.
    if (session.hasGateway) return VDK_FAILED;
    session.gatewayName = gateway->name ? gateway->name : "";
    session.gateway = *gateway;
    // The struct copy brought along the caller's name pointer; this redirects it to the session's
    // own copy.
    session.gateway.name = session.gatewayName.c_str();
    session.hasGateway = true;
    return VDK_OK;
}

} // namespace lxft
