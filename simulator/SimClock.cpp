#include "simulator/SimClock.h"

#include <chrono>

namespace qv {

uint32_t SteadySimClock::Milliseconds() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace qv
