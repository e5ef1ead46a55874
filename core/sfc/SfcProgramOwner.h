#pragma once
// What an SFC program needs of the project that holds it: whether a step
// relay is used by any SFC program of the project (step numbers are unique
// over the project), and the device comments, which hold the step comments.
// The project document implements it; the SFC model stands below the
// document and knows it only through this interface.
#include <cstdint>
#include <string>

namespace qv {

class SfcProgramOwner {
public:
    virtual ~SfcProgramOwner() = default;
    // Non-zero when some SFC program of the project holds the step of that
    // relay name (such as "S20").
    virtual int32_t FindInSfcPrograms(const std::string& relay) const = 0;
    // The device comment of the relay, "" when none.
    virtual std::string GetStepComment(const std::string& relay) const = 0;
    // Stores the device comment of the relay.
    virtual void SetStepComment(const std::string& relay, const std::string& comment) = 0;
};

} // namespace qv
