#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Decimal numbers read the same in every build and every locale. (The browser build's C++
// library has no floating-point from_chars, and strtod alone would follow a locale's decimal
// point if the game ever set one.)

// The digits of a decimal number, gathered by whoever scans it.
struct DecimalDigits {
    uint64_t mantissa = 0;  // its first 19 significant digits
    int significant = 0;    // digits from the first that is not 0
    int exponent = 0;       // of ten, applied to the mantissa
    bool negative = false;

    void AddDigit(char c) {
        if (mantissa == 0 && c == '0') return;
        if (++significant <= 19) mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
    }
};

// The double nearest the number `token` spells, whose digits are `digits`: one exact operation
// when the mantissa and the power of ten are both exact in a double, otherwise strtod of the text
// (which is then in the "C" locale's form, the one the game's files have).
double DecimalValue(std::string_view token, const DecimalDigits& digits);

// All of `text` as [-]digits[.digits][(e|E)[+|-]digits] (either side of the point may be empty,
// not both), or nothing. A value out of range is infinite.
std::optional<double> ParseDecimal(std::string_view text);
