/*
 * Turns one raw 32-bit value into the text and colour of a value row. A watch text that starts
 * with a bit device's letter becomes ON or OFF at once. For the rest, WidthOf picks a width from
 * the mnemonic, the row's position and the watch text's prefix, and that width selects the number
 * format and the closing tail.
 */
#include "editors/il/ILValueFormat.h"

#include "core/catalogue/InstrQueries.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILGridModel.h"
#include "editors/ladder/LadderValueText.h"
#include "platform/ByteString.h"

#include <bit>
#include <initializer_list>

namespace qv {

namespace {

// The 14 blanks and the ")" after an integer, 11 blanks after a float.
constexpr const char* kIntegerTail = "              )";
constexpr const char* kFloatTail = "           )";

enum class Width { Bits16, Bits32, Float };

bool OneOf(std::string_view s, std::initializer_list<std::string_view> list) {
    for (std::string_view item : list)
        if (s == item) return true;
    return false;
}

std::string Text16(int32_t value, bool hex) {
    std::string text = Format16BitValue(value, hex);
    // A negative word in hexadecimal keeps only its own four digits.
    if (hex && text.size() > 4) text.erase(0, text.size() - 4);
    return text + kIntegerTail;
}

// The counter number of a ";C" watch text.
int32_t CounterNumber(std::string_view watchText) {
    return AtoI(watchText.substr(2));
}

// The order of the tests matters: conversions come first because their two rows differ, then float
// instructions, and only then the prefix. For example, the first row of FLT shows the 16-bit
// source and later rows the float result, while INT is the reverse.
Width WidthOf(std::string_view watchText, std::string_view mnemonic, bool firstRow) {
    if (OneOf(mnemonic, {"FLT", "FLTP"})) return firstRow ? Width::Bits16 : Width::Float;
    if (OneOf(mnemonic, {"DFLT", "DFLTP"})) return firstRow ? Width::Bits32 : Width::Float;
    if (OneOf(mnemonic, {"INT", "INTP"})) return firstRow ? Width::Float : Width::Bits16;
    if (OneOf(mnemonic, {"DINT", "DINTP"})) return firstRow ? Width::Float : Width::Bits32;
    if (IsFloatInstruction(mnemonic)) return Width::Float;
    if (watchText.starts_with('#')) return Width::Bits32;
    // ";C199" stays 16 bits wide and ";C200" is read as 32 bits, although both carry the same
    // prefix.
    if (watchText.starts_with(";C") && CounterNumber(watchText) > 199) return Width::Bits32;
    return Width::Bits16;
}

} // namespace

ILValueText FormatILValue(std::string_view watchText, std::string_view mnemonic, bool firstRow, int32_t value,
                          bool hex) {
    // A bit is ON or OFF whatever the instruction.
    if (!watchText.empty() && std::string_view("CMSTXY").find(watchText.front()) != std::string_view::npos)
        return value != 0 ? ILValueText{ResourceString(kILOnText), kILValueColour}
                          : ILValueText{ResourceString(kILOffText), kILInvalidColour};
    switch (WidthOf(watchText, mnemonic, firstRow)) {
    case Width::Float:
        // The integer carries the float's bit pattern, so it is reinterpreted and not converted:
        // 0x3F800000 reads as 1.00000e+00.
        return {Format("%.5e", double(std::bit_cast<float>(value))) + kFloatTail, kILValueColour};
    case Width::Bits32:
        return {Format32BitValue(value, hex) + kIntegerTail, kILValueColour};
    case Width::Bits16:
        break;
    }
    return {Text16(value, hex), kILValueColour};
}

} // namespace qv
