#include "editors/sfc/SfcZoom.h"

namespace qv {

namespace {
float g_sfcZoomFactor = 1.0f;
} // namespace

float SfcZoomFactor() {
    return g_sfcZoomFactor;
}

void SetSfcZoomFactor(float zoom) {
    g_sfcZoomFactor = zoom;
}

int SfcScaled(float length) {
    return int(length * g_sfcZoomFactor);
}

} // namespace qv
