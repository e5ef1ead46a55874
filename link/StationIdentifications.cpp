/*
 * Decides whether the values entered in the identification dialogs are kept and whether they
 * differ from the controller's present ones. Both accept functions pass the same gate first, so a
 * refused call changes nothing and returns false.
 */
#include "link/StationIdentifications.h"

#include <cstddef>

namespace qv {

bool HasFourthIdentifiedPort(int32_t family) {
    return family != 3 && family != 4;
}

bool KeepsPendingIdentifications(bool connected, int32_t family) {
    return connected && family >= 2 && family <= 5;
}

bool AcceptStationIdentification(StationIdentifications& ids, bool connected, int32_t family, int32_t value,
                                 uint8_t station) {
    if (!KeepsPendingIdentifications(connected, family)) return false;
    ids.pendingStation = value;
    // The station byte is widened for the comparison, so an entered 256 differs from station 0
    // instead of wrapping to it.
    return value != int32_t(station);
}

bool AcceptPortIdentifications(StationIdentifications& ids, bool connected, int32_t family,
                               const std::array<int32_t, 4>& values) {
    if (!KeepsPendingIdentifications(connected, family)) return false;
    ids.pendingPorts = values;
    bool differs = false;
    for (std::size_t i = 0; i < values.size(); ++i)
        differs = differs || values[i] != int32_t(ids.controller[i]);
    return differs;
}

} // namespace qv
