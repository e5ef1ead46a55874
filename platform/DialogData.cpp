/*
 * Turns the text of dialog fields into numbers and supplies the messages shown when a field is
 * refused. The whole-number parsers share ParseWhole and narrow its 64-bit result, while
 * ParseDialogDouble reads through from_chars. Messages are loaded from the string table on each
 * call, and the placeholders of the range and length texts must match the arguments passed here.
 */
#include "platform/DialogData.h"

#include "platform/ByteString.h"
#include "platform/ResourceModule.h"
#include "platform/UiServices.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qv {
namespace {

// Strips spaces and tabs only, so a line break left in the text makes the parsers refuse it. The
// result is a view into the caller's text.
std::string_view Blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A sign and digits only, as a 64-bit value.
std::optional<int64_t> ParseWhole(std::string_view text) {
    text = Blanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Eighteen digits stay below 10^18, which int64_t holds, so the loop cannot overflow. Leading
    // zeros count towards the limit.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The refusals' texts in the resource library's string table.
namespace DialogDataText {
// The ids count on from Integer, so MaxLength is 66013; inserting or reordering a name shifts
// those after it.
enum : int32_t {
    Integer = 66008,
    Unsigned,
    Number,
    IntegerRange,
    NumberRange,
    MaxLength,
    SaveChanges = 70200
};
}

// Six significant digits: 1234567 reads 1.23457e+06.
std::string Number(double v) {
    return Format("%g", v);
}

} // namespace

std::optional<int64_t> ParseDialogWhole(std::string_view text) {
    return ParseWhole(text);
}

std::optional<int32_t> ParseDialogInt(std::string_view text) {
    const std::optional<int64_t> v = ParseWhole(text);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(*v);
}

std::optional<uint32_t> ParseDialogUInt(std::string_view text) {
    // Tested on the text because "-0" would parse to 0 and pass; afterwards only the upper bound
    // needs a check.
    if (Blanks(text).starts_with('-')) return std::nullopt;
    const std::optional<int64_t> v = ParseWhole(text);
    if (!v || *v > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    return uint32_t(*v);
}

std::optional<double> ParseDialogDouble(std::string_view text) {
    text = Blanks(text);
    // from_chars accepts no leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || !(IsAsciiDigit(text.front()) || text.front() == '.' || text.front() == '-'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses trailing characters ("12a"), values out of range ("1e999") and "-inf", which the
    // first-character test lets through.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Lets a caller tell a number that is too large from text that is no number: "99999999999" passes
// here, though ParseDialogInt returns nothing.
bool IsWholeNumberText(std::string_view text) {
    text = Blanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

std::string IntegerMessage() {
    return LoadString(DialogDataText::Integer);
}

std::string UnsignedMessage() {
    return LoadString(DialogDataText::Unsigned);
}

std::string NumberMessage() {
    return LoadString(DialogDataText::Number);
}

std::string IntegerRangeMessage(int64_t min, int64_t max) {
    return Format(LoadString(DialogDataText::IntegerRange).c_str(), (long long)min, (long long)max);
}

std::string NumberRangeMessage(double min, double max) {
    return Format(LoadString(DialogDataText::NumberRange).c_str(), Number(min).c_str(), Number(max).c_str());
}

std::string MaxLengthMessage(size_t maxBytes) {
    return Format(LoadString(DialogDataText::MaxLength).c_str(), maxBytes);
}

std::string SaveChangesQuestion() {
    return LoadString(DialogDataText::SaveChanges);
}

SaveChangesAnswer AskSaveChanges() {
    switch (Ui().MessageBox(SaveChangesQuestion(), {}, MsgBox::YesNoCancel | MsgBox::IconQuestion)) {
    case MsgBox::IdYes:
        return SaveChangesAnswer::Save;
    case MsgBox::IdNo:
        return SaveChangesAnswer::Drop;
    // Any answer but Yes or No counts as Stay, so edits are dropped only on an explicit No.
    default:
        return SaveChangesAnswer::Stay;
    }
}

} // namespace qv
