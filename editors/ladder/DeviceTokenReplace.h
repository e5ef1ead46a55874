#pragma once
// Replacing a device in an operand text token by token: D1 is replaced in
// "D1" and in "K4D1" but never inside D10, and V0 in D10V0 only as the index
// register. A plain substring replacement would turn MOV D1 D10 into
// MOV D5 D50 when D1 becomes D5.
#include <string>

namespace qv {

// The text with every token equal to oldDevice replaced by newDevice; the
// blanks and the other tokens are kept as they are. Unchanged when no token
// is oldDevice or the two devices are equal.
std::string ReplaceDeviceTokens(const std::string& text, const std::string& oldDevice,
                                const std::string& newDevice);

// True when one token of the text (ParseOperandList) is the device.
bool TextUsesDevice(const std::string& text, const std::string& device);

} // namespace qv
