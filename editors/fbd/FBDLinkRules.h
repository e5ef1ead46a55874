#pragma once
// Which pins may be joined: a new link from the output of 'source' to input
// pin 'pin' of 'target' (CanLink), and moving the input end of an existing
// link whose output element is 'source' to that pin (CanRelink). A network
// is one connected group, so a new link must join two networks.
#include <cstdint>

namespace qv {

class CElement;
class CFBDProgram;

// The network whose band (top up to top + height) holds the element's y;
// -1 when none does.
int32_t FindNetworkOfElementByPosition(const CFBDProgram& program, const CElement* element);
// The network whose element list holds the element; -1 when none does.
int32_t FindNetworkHoldingElement(const CFBDProgram& program, const CElement* element);

int32_t CanLink(const CFBDProgram& program, CElement* target, CElement* source, int32_t pin);
int32_t CanRelink(const CFBDProgram& program, CElement* target, CElement* source, int32_t pin);

} // namespace qv
