#pragma once
// Replacing one device by another in FBD blocks: an operand that refers to
// the old device gets the new one only when the result is a valid operand of
// its instruction, otherwise it keeps its text. The current block stops at
// the first operand that refers to the device; a program changes every one.
// The device comment may go with the device.
#include <cstdint>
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
// The first role of the element that refers to the device decides.
FBDRoleReplace ReplaceDeviceInFirstRole(CElement& element, const std::string& oldDevice,
                                        const std::string& newDevice);
// Every role; returns the number replaced.
int32_t ReplaceDeviceInAllRoles(CElement& element, const std::string& oldDevice,
                                const std::string& newDevice);

// Every block of a program; each changed network is marked changed. The
// comment rule is applied at each replaced operand. Returns the number of
// operands replaced.
int32_t ReplaceDeviceInFbdProgram(CFBDProgram& program, const std::string& oldDevice,
                                  const std::string& newDevice, FBDCommentRule rule,
                                  FBDReplaceComments* comments);

} // namespace qv
