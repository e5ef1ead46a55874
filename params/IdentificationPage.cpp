/*
 * Moves the page's values out of and back into the pending identifications. The array has four
 * entries in both layouts; only the source of the first one differs.
 */
#include "params/IdentificationPage.h"

#include "link/StationNumberCommand.h"

namespace qv {

bool PageUsesFourIdValues(int32_t family, int32_t hardware, int32_t firmware) {
    return UsesPortIdentifications(family, firmware) && (family != 5 || hardware > 11);
}

std::array<int32_t, 4> PageIdValues(const StationIdentifications& ids, bool fourValues) {
    std::array<int32_t, 4> values = ids.pendingPorts;
    if (!fourValues) values[0] = ids.pendingStation;
    return values;
}

bool AcceptPageIdValues(StationIdentifications& ids, bool connected, int32_t family,
                        const std::array<int32_t, 4>& values) {
    // Returns before anything is stored, so a refused call leaves ids as they were.
    if (!KeepsPendingIdentifications(connected, family)) return false;
    ids.pendingStation = values[0];
    return AcceptPortIdentifications(ids, connected, family, values);
}

} // namespace qv
