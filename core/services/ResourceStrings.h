#pragma once
// Numbered message texts and instruction tips of the resource library, as the
// element framework and the conversion-library binding need them. They come
// from the current resource module and the text service; a small built-in
// table answers the messages that logic shows by itself when no module is
// loaded. Tests may install providers of their own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

using ResourceStringProvider = std::function<std::string(int32_t id)>;

// The message text of a string-table number, in the system code page.
std::string ResourceString(int32_t id);
// Fills the "%d" and "%s" placeholders of a resource text in order with the
// given texts and turns "%%" into "%". The text comes from the resource
// library, so it is never handed to printf; placeholders beyond the values
// are left out.
std::string FillPlaceholders(const std::string& format, const std::vector<std::string>& values);
// Whether text is string id as any of the display languages gives it (each
// in its own code page) or as the current one does: for texts that files
// keep as the language that wrote them gave them. Never for an empty text.
bool IsResourceStringOfAnyLanguage(std::string_view text, int32_t id);
// The instruction tip of a catalogue code (its name followed by one word per
// operand position).
std::string InstructionTipText(int32_t code);

// Installs the providers; an empty function restores the built-in answers.
void SetResourceStringProvider(ResourceStringProvider provider);
void SetInstructionTipProvider(ResourceStringProvider provider);

} // namespace qv
