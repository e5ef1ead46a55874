#pragma once
// Creation of an element by the mnemonic form the block dialog chose: the
// class that handles the form, in its default state, then set to the 32-bit
// and pulse forms asked for.
#include "core/element/CElement.h"

#include <memory>
#include <string>

namespace qv {

// A new element of the class that accepts the mnemonic (any of its forms,
// compared byte for byte), its mnemonic then changed by SetDoubleWord and
// SetPulse; a label text gives a label element named by the whole text.
// Null for any other text and while the class does not exist.
std::unique_ptr<CElement> CreateElementByMnemonic(const std::string& mnemonic, int32_t doubleWord,
                                                  int32_t pulse);

// A pointer (P) or interrupt (I) label element whose mnemonic is the text;
// null when the text is no label text or the label class does not exist.
std::unique_ptr<CElement> CreateLabelElement(const std::string& text);

} // namespace qv
