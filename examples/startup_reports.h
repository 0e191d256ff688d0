#pragma once
// What a completely started library reports to its host: the research desk, the books the
// search engine cannot read for want of their language, and the disk prompt it asks the host for.
#include "host_commands.h"

namespace host {

// The stored research desk; true when it holds exactly the opened books.
bool PrintResearchDesk(LxdLibrary& library);
// Checks every opened book for its search language and prints the missing-language report; true
// when exactly the books whose language is neither English nor unset fail (the engine home
// holds the English locale only).
bool PrintMissingLanguages(LxdLibrary& library);
// Asks the host's disk prompt for the first opened book's disk; true when the prompt was asked
// once with what the library was given and its answer came back.
bool PromptForDisk(LxdLibrary& library);

} // namespace host
