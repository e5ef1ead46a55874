#include "simulator/SimBitForce.h"

namespace qv {

ForceResult ForceBitInSimulator(std::string_view device, SimulatedImage& image) {
    // Changing the image while the simulation thread still holds it would
    // race with its scan.
    if (!image.AcquireImage(kSimulatedImageWaitMs)) return ForceResult::TimedOut;
    const std::string name(device);
    image.WriteOperand(name, image.ReadOperand(name) == 0 ? 1 : 0);
    image.ReleaseImage();
    return ForceResult::Forced;
}

} // namespace qv
