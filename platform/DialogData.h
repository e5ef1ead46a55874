#pragma once
// The checks of a dialog's data exchange, apart from the controls: numbers
// read from a field's text, and the messages that refuse a bad field (from
// the resource library, in the display language).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A whole decimal number with optional blanks around it and an optional
// sign; nothing when anything else is there or it does not fit.
std::optional<int32_t> ParseDialogInt(std::string_view text);
// The same without a minus sign.
std::optional<uint32_t> ParseDialogUInt(std::string_view text);
// The same in 64 bits (up to 18 digits).
std::optional<int64_t> ParseDialogWhole(std::string_view text);
// A finite decimal number ("12", "-1.5", "2e3") with optional blanks around
// it; read the same whatever the locale.
std::optional<double> ParseDialogDouble(std::string_view text);

// Whether the text is a whole decimal number (blanks around it, an optional
// sign, digits), however large.
bool IsWholeNumberText(std::string_view text);

std::string IntegerMessage();
std::string UnsignedMessage();
std::string NumberMessage();
std::string IntegerRangeMessage(int64_t min, int64_t max);
std::string NumberRangeMessage(double min, double max);
std::string MaxLengthMessage(size_t maxBytes);
// The question of a dialog that holds edits when Escape or the close button
// would close it: Yes saves them (as OK), No drops them, Cancel stays.
std::string SaveChangesQuestion();
enum class SaveChangesAnswer : uint8_t { Save, Drop, Stay };
SaveChangesAnswer AskSaveChanges();

} // namespace qv
