#pragma once
// Numbered message texts and instruction tips of the resource library, as the
// element framework and the conversion-library binding need them. The
// application points these at the text service once the resource library is
// loaded; until then a small built-in table answers the messages that logic
// shows by itself, and every other number gives an empty text.
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

using ResourceStringProvider = std::function<std::string(int32_t id)>;

// The message text of a string-table number, in the system code page.
std::string ResourceString(int32_t id);
// The instruction tip of a catalogue code (its name followed by one word per
// operand position); empty when no provider is installed.
std::string InstructionTipText(int32_t code);

// Installs the providers; an empty function restores the built-in answers.
void SetResourceStringProvider(ResourceStringProvider provider);
void SetInstructionTipProvider(ResourceStringProvider provider);

} // namespace qv
