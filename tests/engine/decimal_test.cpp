/*
 * Checks that ParseDecimal turns a whole text into the nearest double or returns nothing. Tables
 * of texts cover accepted and refused forms, and the last test covers the ends of the range.
 */
#include "engine/io/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

struct Case {
    const char* text;
    double value;
};

// Each value is the one the text names, correctly rounded: the exact path and the strtod path.
TEST(DecimalTest, ReadsWholeDecimalsToTheNearestDouble) {
    const Case cases[] = {
        {"0", 0.0},
        {"12.5", 12.5},
        {"-3.25", -3.25},
        {".5", 0.5},
        {"7.", 7.0},
        {"1e3", 1000.0},
        {"2.5E-2", 0.025},
        {"0.1", 0.1},
        {"1e+22", 1e22},
        {"1e23", 1e23},
        {"123456789012345678901", 123456789012345678901.0},
        {"4.9e-324", 4.9e-324},
        {"0.30000000000000004", 0.30000000000000004},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = ParseDecimal(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
        // A second opinion from the C library, so a slip in the table cannot pass unseen.
        EXPECT_EQ(*value, std::strtod(c.text, nullptr)) << c.text;
    }
}

TEST(DecimalTest, RefusesWhatIsNotWhollyADecimal) {
    // strtod alone would take "+1", " 1", "0x10", "inf" and "nan", and would stop quietly before
    // the x in "1.5x".
    for (const char* text : {"", "-", ".", "+1", "1e", "1e+", "1.5x", " 1", "1 ", "0x10", "inf",
                             "nan", "1,5", "--1", "1..2"}) {
        EXPECT_FALSE(ParseDecimal(text).has_value()) << '"' << text << '"';
    }
}

TEST(DecimalTest, KeepsTheSignOfZeroAndOverflowsToInfinity) {
    // -0.0 == 0.0 holds, so only the sign bit can show the difference.
    EXPECT_TRUE(std::signbit(*ParseDecimal("-0.0")));
    EXPECT_TRUE(std::isinf(*ParseDecimal("1e400")));
    EXPECT_EQ(*ParseDecimal("1e-400"), 0.0);
}

}  // namespace
