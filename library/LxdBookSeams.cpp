// The entries where the opened book meets classes still to come; all empty.
#include "LxdBookSeams.h"

namespace lxd {

BookSeams& GetBookSeams() {
    static BookSeams seams;
    return seams;
}

} // namespace lxd
