#include "compile/LadderToolReset.h"

namespace qv {

namespace {
// The user-interface thread alone raises and takes it.
bool g_toolReset = false;
} // namespace

void RequestLadderToolReset() {
    g_toolReset = true;
}

bool TakeLadderToolReset() {
    const bool requested = g_toolReset;
    g_toolReset = false;
    return requested;
}

} // namespace qv
