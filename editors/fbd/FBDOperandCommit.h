#pragma once
// The text an in-place operand edit stores: a bare number becomes a K
// constant (not for the ASCII text), a valid text its canonical form, an
// empty text "??" (not for the ASCII text); at most 14 characters are kept.
#include <cstdint>
#include <string>

namespace qv {

class CElement;

// The typed text with "K" in front when it is a bare decimal number (a
// leading + or - allowed), except for the text operand of the ASCII-text block.
std::string AddConstantPrefix(const CElement& element, int32_t role, const std::string& text);
// Writes the edited text into the element's operand and sets the role's
// invalid flag; returns the text stored.
std::string CommitOperandText(CElement& element, int32_t role, const std::string& typed);

} // namespace qv
