#pragma once
// The one lock of the controller line. Every exchange holds it, so that the
// monitor's polling never interleaves with a transfer; an exchange made of
// several frames (an ASCII read or write cut into chunks, a raw write that
// waits for its reply) holds it from its first frame to its last. It is
// recursive so that such an exchange can call the single-frame operations.
#include <mutex>

namespace qv {

std::recursive_mutex& LinkMutex();

} // namespace qv
