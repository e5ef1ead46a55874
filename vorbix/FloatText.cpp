#include "vorbix/FloatText.h"

#include <charconv>
#include <cmath>

namespace qv::vorbix {

namespace {

constexpr size_t kMaxPrinted = 21;

// Digits before the point that the fixed-point print shows (M), and for
// values of seven or more integer digits the rounding at the seventh
// significant digit.
int IntegerDigits(double& v) {
    const double a = std::fabs(v);
    if (a >= 1000000.0 && std::isfinite(a)) {
        const int n = int(std::trunc(std::log2(a) * std::log10(2.0))) - 6;
        const double half = 5.0 * std::pow(10.0, n);
        v = v < 0 ? v - half : v + half;
        return 6;
    }
    if (a >= 100000.0) return 6;
    if (a >= 10000.0) return 5;
    if (a >= 1000.0) return 4;
    if (a >= 100.0) return 3;
    if (a >= 10.0) return 2;
    if (a >= 1.0) return 1;
    return 0;
}

} // namespace

void AppendDecimalFloatText(float value, TextBuffer& out) {
    double v = value;
    const int m = IntegerDigits(v);
    // Fixed point with 6 - M decimals: six digits in all for most values.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6 - m);
    size_t len = res.ec == std::errc() ? size_t(res.ptr - buf) : 0;
    if (len > kMaxPrinted) len = kMaxPrinted;
    // Six significant digits: a seventh after the point ends the number,
    // before the point it becomes a zero.
    int significant = 0;
    bool afterPoint = false;
    for (size_t i = (len > 0 && buf[0] == '-') ? 1 : 0; i < len; ++i) {
        const char c = buf[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') continue;
        if (significant == 0 && c == '0') continue;
        if (++significant < 7) continue;
        if (afterPoint) {
            len = i;
            break;
        }
        buf[i] = '0';
    }
    if (std::string_view(buf, len).find('.') != std::string_view::npos) {
        while (len > 0 && buf[len - 1] == '0')
            --len;
        if (len > 0 && buf[len - 1] == '.') --len;
    }
    out.Append(std::string_view(buf, len));
}

void AppendExponentFloatText(float value, TextBuffer& out) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, double(value), std::chars_format::scientific, 6);
    const std::string_view printed(buf, res.ec == std::errc() ? size_t(res.ptr - buf) : 0);
    const size_t e = printed.find('e');
    if (e == std::string_view::npos) { // infinity, not-a-number
        out.Append(printed);
        return;
    }
    // Mantissa up to its last non-zero character; a bare point keeps one zero.
    std::string_view mantissa = printed.substr(0, e);
    while (!mantissa.empty() && mantissa.back() == '0')
        mantissa.remove_suffix(1);
    out.Append(mantissa);
    if (!mantissa.empty() && mantissa.back() == '.') out.Append('0');
    std::string_view exponent = printed.substr(e + 1);
    out.Append(exponent.empty() ? '+' : exponent[0]);
    exponent.remove_prefix(exponent.empty() ? 0 : 1);
    while (!exponent.empty() && exponent[0] == '0')
        exponent.remove_prefix(1);
    // An exponent of zero keeps one digit, so the text stays a well-formed number.
    if (exponent.empty()) exponent = "0";
    out.Append(exponent);
}

} // namespace qv::vorbix
