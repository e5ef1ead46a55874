#pragma once
// Replacing one device by another in FBD blocks: an operand that refers to
// the old device gets the new one only when the result is a valid operand of
// its instruction, otherwise it keeps its text. The current block stops at
// the first operand that refers to the device; a program changes every one.
// The device comment may go with the device.
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class CElement;
class CFBDProgram;

// The project's device comments, as the replace needs them.
class FBDReplaceComments {
public:
    virtual ~FBDReplaceComments() = default;
    virtual std::string Get(const std::string& device) const = 0;
    virtual void Set(const std::string& device, const std::string& text) = 0;
    virtual void Remove(const std::string& device) = 0;
};

// What happens to the old device's comment at each replaced operand.
enum class FBDCommentRule {
    Leave,
    CopyAlways,   // the new device gets the old one's comment, even an empty one
    CopyNonEmpty, // ... only a comment that is not empty, so none is wiped
    MoveNonEmpty, // a non-empty comment moves to the new device
};
void ApplyReplaceCommentRule(FBDReplaceComments* comments, const std::string& oldDevice,
                             const std::string& newDevice, FBDCommentRule rule);

// Both typed texts, upper-cased, name devices.
bool IsReplaceablePair(const std::string& oldDevice, const std::string& newDevice);

enum class FBDRoleReplace { NotUsed, Refused, Replaced };
// One role of an element: a replaced role's error flag is cleared.
FBDRoleReplace ReplaceDeviceInRole(CElement& element, int32_t role, const std::string& oldDevice,
                                   const std::string& newDevice);
// A device block's own device (its text without the edge suffix): the new
// device takes its place when it is one the block's dialog offers (the
// block's kind, a number the selected model has); the program's usage count
// of the block's kind follows.
FBDRoleReplace ReplaceBlockDevice(CFBDProgram& program, CElement& element, const std::string& oldDevice,
                                  const std::string& newDevice);
// The first role of the element that refers to the device decides; a device
// block's own device comes before its roles.
FBDRoleReplace ReplaceDeviceInFirstRole(CFBDProgram& program, CElement& element, const std::string& oldDevice,
                                        const std::string& newDevice);

// The role under which a device block's own device is noted.
inline constexpr int32_t kFbdBlockDeviceRole = -1;
// Told of each replaced text: the network's index, the element, the role
// (kFbdBlockDeviceRole for a device block's device) and the texts.
using FBDReplaceNote = std::function<void(int32_t network, CElement& element, int32_t role,
                                          const std::string& before, const std::string& after)>;

// Every block of a program, device blocks included; each changed network is marked changed. The
// comment rule is applied at each replaced operand. Returns the number of
// operands replaced.
int32_t ReplaceDeviceInFbdProgram(CFBDProgram& program, const std::string& oldDevice,
                                  const std::string& newDevice, FBDCommentRule rule,
                                  FBDReplaceComments* comments, const FBDReplaceNote& note = {});

} // namespace qv
