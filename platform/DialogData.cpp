#include "platform/DialogData.h"

#include "platform/ByteString.h"
#include "platform/CodePage.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qv {
namespace {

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
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The text in the code page, simplified or traditional.
std::string Text(const char* simplified, const char* traditional) {
    return SystemCodePage() == CodePage::Big5_950 ? FromUtf8(traditional) : FromUtf8(simplified);
}

std::string Number(double v) {
    return Format("%g", v);
}

} // namespace

std::optional<int32_t> ParseDialogInt(std::string_view text) {
    const std::optional<int64_t> v = ParseWhole(text);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(*v);
}

std::optional<uint32_t> ParseDialogUInt(std::string_view text) {
    if (Blanks(text).starts_with('-')) return std::nullopt;
    const std::optional<int64_t> v = ParseWhole(text);
    if (!v || *v > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    return uint32_t(*v);
}

std::optional<double> ParseDialogDouble(std::string_view text) {
    text = Blanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || !(IsAsciiDigit(text.front()) || text.front() == '.' || text.front() == '-'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string IntegerMessage() {
    return Text("请输入一个整数。", "請輸入一個整數。");
}

std::string UnsignedMessage() {
    return Text("请输入一个正整数。", "請輸入一個正整數。");
}

std::string NumberMessage() {
    return Text("请输入一个数字。", "請輸入一個數字。");
}

std::string IntegerRangeMessage(int64_t min, int64_t max) {
    return Format(
        Text("请输入一个在 %lld 和 %lld 之间的整数。", "請輸入一個在 %lld 和 %lld 之間的整數。").c_str(),
        (long long)min, (long long)max);
}

std::string NumberRangeMessage(double min, double max) {
    return Format(Text("请输入一个在 %s 和 %s 之间的数字。", "請輸入一個在 %s 和 %s 之間的數字。").c_str(),
                  Number(min).c_str(), Number(max).c_str());
}

std::string MaxLengthMessage(size_t maxBytes) {
    return Format(Text("请输入不超过 %zu 个字节的文字。", "請輸入不超過 %zu 個位元組的文字。").c_str(),
                  maxBytes);
}

} // namespace qv
