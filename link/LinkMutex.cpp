#include "link/LinkMutex.h"

namespace qv {

std::recursive_mutex& LinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace qv
