/*
 * Looks up the ten default limits by model family, as five pairs of first and last number in a
 * fixed order. For MV300 the second pair latches S500 to S1023. A family without a case of its own
 * gets the last set.
 */
#include "document/LatchRangeDefaults.h"

#include "core/controller/ModelFamilies.h"

namespace qv {

std::vector<std::string> DefaultLatchRanges(int32_t modelFamily) {
    switch (modelFamily) {
    case ModelMode::QH:
    case ModelMode::VB8:
        return {"500", "1023", "500", "999", "90", "99", "220", "255", "400", "511"};
    case ModelMode::MV200:
        return {"500", "1023", "500", "999", "100", "199", "200", "255", "200", "511"};
    case ModelMode::MV300:
        return {"500", "1023", "500", "1023", "100", "199", "200", "511", "200", "511"};
    default:
        return {"500", "1023", "500", "1023", "100", "199", "200", "255", "200", "511"};
    }
}

} // namespace qv
