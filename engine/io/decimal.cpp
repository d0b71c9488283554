/*
 * Scans a decimal into a mantissa and a power of ten, then converts it with one floating-point
 * operation where that is exact enough, or hands the text to strtod.
 */
#include "engine/io/decimal.h"

#include <cstdlib>
#include <string>

namespace {
// Powers of ten a double holds exactly: a decimal of at most 2^53 over or times one of them is
// one correctly rounded operation, the value strtod would give.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kExactMantissa = uint64_t{1} << 53;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

double DecimalValue(std::string_view token, const DecimalDigits& d) {
    // Past 19 digits the mantissa lacks the rest and the exponent does not make up for them, so
    // only the text still holds the value.
    if (d.significant <= 19 && d.mantissa <= kExactMantissa && d.exponent >= -22 &&
        d.exponent <= 22) {
        // For "12.5" the mantissa is 125 and the exponent -1, giving 125 / 10. Dividing matters:
        // 0.1 is not exact in a double, 10 is.
        const auto m = static_cast<double>(d.mantissa);
        const double value =
            d.exponent < 0 ? m / kExactPowers[-d.exponent] : m * kExactPowers[d.exponent];
        return d.negative ? -value : value;
    }
    // A string_view need not end in a NUL, which strtod relies on to stop.
    const std::string text(token);
    return std::strtod(text.c_str(), nullptr);
}

std::optional<double> ParseDecimal(std::string_view text) {
    DecimalDigits d;
    std::size_t at = 0;
    // Returns how many digits it passed, leading zeros included, which the mantissa skips: "0.05"
    // ends with mantissa 5 and exponent -2.
    auto digitsFrom = [&](bool fraction) {
        const std::size_t start = at;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            d.AddDigit(text[at]);
            if (fraction) --d.exponent;
        }
        return at - start;
    };
    if (at < text.size() && text[at] == '-') {
        d.negative = true;
        ++at;
    }
    std::size_t digits = digitsFrom(false);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += digitsFrom(true);
    }
    // Refuses "", "-" and "."; "5." and ".5" pass.
    if (digits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool below = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) below = text[at++] == '-';
        if (at == text.size() || !IsDigit(text[at])) return std::nullopt;
        int written = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            // Past this the value is 0 or infinite whatever the digits: strtod decides.
            if (written < 100000) written = written * 10 + (text[at] - '0');
        }
        // Added to what the fraction digits already took off: "1.5e3" has mantissa 15 and exponent
        // -1 + 3 = 2, so 1500.
        d.exponent += below ? -written : written;
    }
    if (at != text.size()) return std::nullopt;
    return DecimalValue(text, d);
}
