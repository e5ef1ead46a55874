#pragma once
// The mnemonic forms that name an element class: every form written in an IL
// statement or chosen in the block dialog (its 32-bit "D" form and pulse "P"
// form included), with the type code of the class that handles it. The class
// itself is found by that code in the registration table, so that creation
// by type code, by statement and by mnemonic share one list of classes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qv {

struct ElementForm {
    std::string text;
    int32_t typeCode = 0;
    // The form the element reads its statement as: the AND and OR comparison
    // forms become their LD form ("AND=" reads as "LD=", "DOR<>" as
    // "DLD<>"), since the AND or OR is a block of its own. Empty for the rest.
    std::string readAs;
};

// The form whose text equals the mnemonic byte for byte; null for none.
const ElementForm* FindElementForm(std::string_view mnemonic);
// Every form, class by class.
std::span<const ElementForm> ElementForms();

// A pointer or interrupt label text: "P" or "I" followed only by decimal
// digits (the letter alone passes). Wider than the labels a program may use,
// so that the element's own checks can report the number.
bool IsLabelElementText(std::string_view text);

} // namespace qv
