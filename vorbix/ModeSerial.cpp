#include "vorbix/ModeSerial.h"

#include "vorbix/Vorbix.h"

namespace qv::vorbix {

std::atomic<int32_t> g_modeSerial{kModeMV300};

namespace {

// Flag setters: a non-zero flag selects the mode; zero leaves the base
// family only when the mode was the flag's own.
int32_t SetFlagMode(int32_t flag, int32_t mode) {
    if (flag != 0) {
        g_modeSerial.store(mode, std::memory_order_relaxed);
    } else {
        int32_t expected = mode;
        g_modeSerial.compare_exchange_strong(expected, kModeBase, std::memory_order_relaxed);
    }
    return 1;
}

int32_t IsMode(int32_t mode) {
    return CurrentMode() == mode ? 1 : 0;
}

} // namespace

} // namespace qv::vorbix

using namespace qv::vorbix;

extern "C" {

VORBIX_API int32_t ChangeModeSerial(int32_t mode) {
    g_modeSerial.store(mode, std::memory_order_relaxed);
    return 1;
}

VORBIX_API int32_t GetModeSerial(void) {
    return CurrentMode();
}

VORBIX_API int32_t ChangeQHFlag(int32_t flag) {
    return SetFlagMode(flag, kModeQH);
}
VORBIX_API int32_t GetQHFlag(void) {
    return IsMode(kModeQH);
}
VORBIX_API int32_t ChangeVB8Flag(int32_t flag) {
    return SetFlagMode(flag, kModeVB8);
}
VORBIX_API int32_t GetVB8Flag(void) {
    return IsMode(kModeVB8);
}
VORBIX_API int32_t Set7319Flag(int32_t flag) {
    return SetFlagMode(flag, kMode7319);
}
VORBIX_API int32_t Get7319Flag(void) {
    return IsMode(kMode7319);
}

} // extern "C"
