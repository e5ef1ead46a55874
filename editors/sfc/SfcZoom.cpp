#include "editors/sfc/SfcZoom.h"

#include "core/services/PzSettings.h"

namespace qv {

// The factor lives in the program settings, which read it from and write it
// to the settings file.
float SfcZoomFactor() {
    return Pz().sfcZoom;
}

void SetSfcZoomFactor(float zoom) {
    Pz().sfcZoom = zoom;
}

int SfcScaled(float length) {
    return int(length * Pz().sfcZoom);
}

} // namespace qv
