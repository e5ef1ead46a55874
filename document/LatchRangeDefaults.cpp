#include "document/LatchRangeDefaults.h"

#include "core/controller/ModelFamilies.h"

namespace qv {

LatchRanges LatchRangeDefaults(int32_t family) {
    switch (family) {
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
