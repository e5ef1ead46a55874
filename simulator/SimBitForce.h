#pragma once
// Inverting a bit device in the simulator's memory image while the program
// runs (Shift+Enter in a simulated view). The caller has checked that the
// device has a coil (ForcedCoilAddress); a state that could not be read is
// never guessed: an image that stays busy writes nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The simulator's memory image, guarded by the event it shares with the
// simulation and monitor threads.
class SimulatedImage {
public:
    virtual ~SimulatedImage() = default;
    // Waits up to timeoutMs for the image; false when the wait timed out.
    virtual bool AcquireImage(int32_t timeoutMs) = 0;
    virtual void ReleaseImage() = 0;
    virtual int32_t ReadOperand(const std::string& device) = 0;
    virtual void WriteOperand(const std::string& device, int32_t value) = 0;
};

inline constexpr int32_t kSimulatedImageWaitMs = 10000;

enum class ForceResult : int32_t {
    Forced = 0,       // the bit now holds the opposite state
    NotForceable = 1, // no bit device, or no simulation to force it in
    TimedOut = 3,     // the simulator image stayed busy: nothing written
};

// Inverts the operand (0 becomes 1, anything else 0).
ForceResult ForceBitInSimulator(std::string_view device, SimulatedImage& image);

} // namespace qv
