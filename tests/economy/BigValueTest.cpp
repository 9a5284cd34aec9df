/*
 * Exercises a decimal number kept as a double mantissa and a 64-bit power of ten, from
 * construction through arithmetic, powers, rounding and comparison to text. One helper fills the
 * two fields directly, so expected values do not depend on the constructor under test; the other
 * states the normal form that results must have. Many tests walk a table of cases and put the
 * current operands in a SCOPED_TRACE, so a failure names its row. The tests share no objects, but
 * the last one changes the process-wide locale and has to put it back.
 */
#include "economy/BigValue.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Nothing is normalised here. To compare equal to a computed result, the caller must pass a
// mantissa from 1 up to but not including 10, or zero with exponent 0.
BigValue parts(double mantissa, std::int64_t exponent) {
    BigValue v;
    v.mantissa = mantissa;
    v.exponent = exponent;
    return v;
}

bool isNormalised(const BigValue& v) {
    if (v.mantissa == 0.0) return v.exponent == 0 && !std::signbit(v.mantissa);
    return std::fabs(v.mantissa) >= 1.0 && std::fabs(v.mantissa) < 10.0;
}

TEST(BigValue, ConstructionNormalises) {
    struct Case { double input; double mantissa; std::int64_t exponent; };
    // The last row is the smallest positive double. 10^-324 itself rounds to zero as a double, so
    // dividing by that power in one step could not produce the mantissa 4.94.
    const Case cases[] = {
        {0.0, 0.0, 0},    {-0.0, 0.0, 0},       {1234.0, 1.234, 3}, {0.5, 5.0, -1},
        {-250.0, -2.5, 2}, {1.5e21, 1.5, 21},   {2e-7, 2.0, -7},    {9.99, 9.99, 0},
        {std::numeric_limits<double>::denorm_min(), 4.94065645841247, -324},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const BigValue v(c.input);
        EXPECT_TRUE(isNormalised(v));
        // The mantissa may be off by a few last bits from the scaling, but the exponent must match
        // exactly: 9.99999 with exponent 2 is no substitute for 1 with exponent 3.
        EXPECT_NEAR(v.mantissa, c.mantissa, 1e-14);
        EXPECT_EQ(v.exponent, c.exponent);
    }
    // NaN and infinity have no mantissa and exponent form, so they become zero instead of
    // spreading through later sums.
    EXPECT_EQ(BigValue(std::nan("")), BigValue());
    EXPECT_EQ(BigValue(std::numeric_limits<double>::infinity()), BigValue());
    // FromParts does normalise: 12345 × 10^0 becomes 1.2345 × 10^4, and 0.5 × 10^400 becomes 5 ×
    // 10^399, which a double could not have carried.
    EXPECT_EQ(BigValue::FromParts(12345.0, 0), BigValue(12345));
    EXPECT_EQ(BigValue::FromParts(0.5, 400), parts(5.0, 399));
}

TEST(BigValue, FloatGoesThroughItsExactDoubleValue) {
    const BigValue v(1.2f);
    EXPECT_EQ(v.mantissa, 1.2000000476837158);
    EXPECT_NE(v, BigValue(1.2));
    const BigValue hundredfold = v * BigValue(100);
    EXPECT_EQ(hundredfold.ToDouble(), 120.00000476837158);
    // The float's excess survives the multiplication as 0.00000476837158, so Floor has a real
    // fraction to remove and must not mistake it for rounding noise.
    EXPECT_NE(BigValue::Floor(hundredfold), hundredfold);
    EXPECT_EQ(BigValue::Floor(hundredfold), BigValue(120));
}

// 1.09 × 100 is 109.00000000000001 in binary and 1.13 × 100 is 112.99999999999999: the value must
// still come back as the whole number it was built from.
TEST(BigValue, WholeNumbersComeBackExactly) {
    // The int32 minimum matters because its magnitude does not fit in an int32, so it cannot be
    // negated before it is widened.
    const std::int32_t values[] = {0, 1, -1, 7, 109, 113, 999, 1100, 11300, 123456789,
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t n : values) {
        SCOPED_TRACE(n);
        const BigValue v(n);
        EXPECT_EQ(v.ToDouble(), static_cast<double>(n));
        EXPECT_EQ(BigValue::Floor(v), v);
        EXPECT_EQ(BigValue::Round(v), v);
    }
    EXPECT_EQ(BigValue(100.5).ToDouble(), 100.5);
    EXPECT_EQ(BigValue(1.5e21).ToDouble(), 1.5e21);
    // Outside the double range the conversion goes to infinity at the top and to zero at the
    // bottom.
    EXPECT_EQ(parts(1.0, 400).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parts(-1.0, -400).ToDouble(), 0.0);
}

TEST(BigValue, ArithmeticIsNormalised) {
    struct Case { BigValue a; char op; BigValue b; double expected; };
    // Division by zero is defined to give zero, also for 0 / 0. Differences of equal values must
    // come back as the normal zero, not as a zero mantissa with exponent 40.
    const Case cases[] = {
        {9, '+', 1, 10},          {10, '-', 9.5, 0.5},       {5, '-', 5, 0},
        {-3, '+', 3, 0},          {250, '*', 4, 1000},        {-3, '*', 2, -6},
        {1, '/', 8, 0.125},       {1000, '/', 100, 10},       {7, '/', 0, 0},
        {0, '/', 0, 0},           {1e40, '+', 1, 1e40},       {1e40, '-', 1e40, 0},
        {1e20, '*', 1e20, 1e40},  {3e30, '/', 1.5e10, 2e20},  {2.5e-30, '*', 4e-20, 1e-49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.op) + " " + c.a.ToString() + " " + c.b.ToString());
        BigValue r;
        switch (c.op) {
            case '+': r = c.a + c.b; break;
            case '-': r = c.a - c.b; break;
            case '*': r = c.a * c.b; break;
            default: r = c.a / c.b; break;
        }
        EXPECT_TRUE(isNormalised(r));
        // This comparison tolerates a few units in the last place; exactness for whole numbers is
        // checked separately below.
        EXPECT_DOUBLE_EQ(r.ToDouble(), c.expected);
    }
}

TEST(BigValue, ArithmeticBeyondTheDoubleRange) {
    const BigValue big = parts(1.0, 300) * parts(1.0, 300) * parts(2.5, 300);
    EXPECT_EQ(big, parts(2.5, 900));
    // The mantissas give 2.5 / 5 = 0.5 and the exponents 900 - 899 = 1, which has to be normalised
    // to 5 with exponent 0.
    EXPECT_EQ(big / parts(5.0, 899), BigValue(5));
    EXPECT_EQ(big - parts(2.5, 900), BigValue());
    // Exponents more than 17 apart: the larger value wins whole, in either order.
    EXPECT_EQ(big + BigValue(1), big);
    EXPECT_EQ(BigValue(1) - big, -big);
    // 900 - 882 is 18, one step past the limit, so the smaller term is dropped even when it stands
    // on the left.
    EXPECT_EQ(parts(1.0, 882) + big, parts(2.5, 900));
    // 17 apart still counts: 1 - 9.99e-17 is the double just below 1.
    EXPECT_EQ(parts(1.0, 882) - parts(9.99, 865), parts(9.999999999999999, 881));
    EXPECT_EQ(parts(1.0, 882) - parts(9.99, 864), parts(1.0, 882));
    // The exponent saturates instead of wrapping round.
    const BigValue top = parts(5.0, std::numeric_limits<std::int64_t>::max());
    // Both exponents sit at the maximum, so only the mantissa can make the product greater.
    // Turning 5 × 5 = 25 into 2.5 with a clamped exponent would make it smaller than its factor.
    EXPECT_GT(top * top, top);
    EXPECT_EQ((top * top).exponent, std::numeric_limits<std::int64_t>::max());
    // Below the lowest exponent the result becomes zero rather than wrapping to a huge value.
    EXPECT_EQ(parts(5.0, std::numeric_limits<std::int64_t>::min()) * parts(1.0, -1), BigValue());
}

// Counters and prices are whole numbers that are added, subtracted and multiplied: they must stay
// the very value BigValue(n) would give, or they would read as "327.0".
TEST(BigValue, WholeNumberArithmeticStaysExact) {
    // The strides sample both ranges without running every pair. The largest product is 1998 ×
    // 2944 = 5882112, so the int arithmetic on the expected side cannot overflow.
    for (int a = 0; a < 2000; a += 37) {
        for (int b = 1; b < 3000; b += 109) {
            ASSERT_EQ(BigValue(a) + BigValue(b), BigValue(a + b)) << a << " + " << b;
            ASSERT_EQ(BigValue(a) - BigValue(b), BigValue(a - b)) << a << " - " << b;
            ASSERT_EQ(BigValue(a) * BigValue(b), BigValue(a * b)) << a << " * " << b;
        }
    }
    BigValue counter;
    // Repeated addition would let a rounding error build up, and the run crosses 10, 100 and 1000,
    // where the mantissa is rescaled.
    for (int i = 0; i < 1000; ++i) ++counter;
    EXPECT_EQ(counter, BigValue(1000));
    BigValue old = counter++;
    EXPECT_EQ(old, BigValue(1000));
    EXPECT_EQ(counter, BigValue(1001));
}

TEST(BigValue, Pow) {
    EXPECT_EQ(BigValue::Pow(BigValue(7), 1), BigValue(7));
    EXPECT_EQ(BigValue::Pow(BigValue(7), 2), BigValue(49));
    EXPECT_EQ(BigValue::Pow(BigValue(7), 2).ToDouble(), 49.0);
    // 1.15 to the 7th is about 2.66, already within the mantissa range, so no rescaling may
    // disturb the bits of std::pow.
    EXPECT_EQ(BigValue::Pow(BigValue(1.15f), 7).mantissa, std::pow(static_cast<double>(1.15f), 7.0));

    struct Case { BigValue base; double power; double mantissa; std::int64_t exponent; };
    // Zero to a negative power and a negative base to a fractional power give zero instead of
    // infinity or NaN. An odd exponent under a root moves into the mantissa: (10^1001)^0.5 is
    // 10^500.5, or sqrt(10) × 10^500.
    const Case cases[] = {
        {BigValue(10), 3, 1, 3},           {BigValue(2), -1, 5, -1},
        {BigValue(-2), 3, -8, 0},          {BigValue(-2), 2, 4, 0},
        {BigValue(123), 0, 1, 0},          {BigValue(0), 2, 0, 0},
        {BigValue(0), -1, 0, 0},           {BigValue(-8), 1.0 / 3.0, 0, 0},
        {BigValue(1e18), 0.5, 1, 9},       {parts(1.0, 1001), 0.5, std::sqrt(10.0), 500},
        {parts(1.0, 100), 3, 1, 300},      {parts(1.0, 300), 4.5, 1, 1350},
        {BigValue(1e10), 1e5, 1, 1000000}, {BigValue(2), 1000, 1.0715086071862673, 301},
        {BigValue(2), 0.5, std::sqrt(2.0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base.ToString() + " ^ " + std::to_string(c.power));
        const BigValue r = BigValue::Pow(c.base, c.power);
        EXPECT_TRUE(isNormalised(r));
        // The tolerance scales with the expected mantissa, so rows expecting zero allow no error
        // at all.
        EXPECT_NEAR(r.mantissa, c.mantissa, 1e-12 * std::fabs(c.mantissa));
        EXPECT_EQ(r.exponent, c.exponent);
    }
    EXPECT_EQ(BigValue::Pow(BigValue(2), std::numeric_limits<double>::infinity()), BigValue());
}

TEST(BigValue, FloorAndRound) {
    struct Case { BigValue x; double floor; double round; };
    const Case cases[] = {
        {397.14, 397, 397},  {-397.14, -398, -397}, {2.5, 2, 2},    {3.5, 3, 4},
        {-2.5, -3, -2},      {0.5, 0, 0},           {-0.5, -1, -0}, {1.5, 1, 2},
        {0.51, 0, 1},        {2.4, 2, 2},           {2.6, 2, 3},    {5, 5, 5},
        {0.05, 0, 0},        {-0.05, -1, -0},       {112.5, 112, 112}, {113.5, 113, 114},
        {parts(1.0, -400), 0, 0}, {parts(-1.0, -400), -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.ToString());
        EXPECT_EQ(BigValue::Floor(c.x), BigValue(c.floor));
        EXPECT_EQ(BigValue::Round(c.x), BigValue(c.round));
    }
    // 1.13 × 100 lies just below 113 in binary: still 113 when reached by dividing.
    EXPECT_EQ(BigValue::Floor(BigValue(11300) / BigValue(100)), BigValue(113));
    EXPECT_EQ(BigValue::Floor(BigValue(1100) / BigValue(100)), BigValue(11));
    // One bit below 1.34 is not 134, although the product rounds onto 134.
    const BigValue justBelow = parts(std::nextafter(1.34, 0.0), 2);
    // Precondition for the next check: the double conversion already reads 134, so a Floor built
    // on it would give 134 instead of 133.
    ASSERT_EQ(justBelow.ToDouble(), 134.0);
    EXPECT_EQ(BigValue::Floor(justBelow), BigValue(133));
    EXPECT_EQ(BigValue::Round(justBelow), BigValue(134));
    // From 10^17 on nothing changes, not even an odd last mantissa bit.
    const BigValue huge = parts(1.2345678901234567, 17);
    EXPECT_EQ(BigValue::Floor(huge), huge);
    EXPECT_EQ(BigValue::Round(huge), huge);
}

TEST(BigValue, ComparisonsFollowNumericOrder) {
    // The list must stay strictly ascending without duplicates, because the indices stand in for
    // the numeric order. It covers two traps: among negatives the larger exponent is the smaller
    // number, and zero with exponent 0 still lies below 1e-7 with exponent -7.
    const std::vector<BigValue> ascending = {
        parts(-1.0, 900), BigValue(-1e30), BigValue(-1000), BigValue(-999), BigValue(-5),
        BigValue(-0.5), BigValue(), BigValue(1e-7), BigValue(0.5), BigValue(5),
        BigValue(999), BigValue(1000), BigValue(1e30), parts(1.0, 900),
    };
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            const BigValue& a = ascending[i];
            const BigValue& b = ascending[j];
            SCOPED_TRACE(a.ToString() + " vs " + b.ToString());
            EXPECT_EQ(a < b, i < j);
            EXPECT_EQ(a <= b, i <= j);
            EXPECT_EQ(a > b, i > j);
            EXPECT_EQ(a >= b, i >= j);
            EXPECT_EQ(a.Equals(b), i == j);
        }
    }
}

TEST(BigValue, ToString) {
    struct Case { BigValue value; const char* text; };
    // At most 15 significant digits are shown, which hides the binary residue of 0.1 + 0.2. The
    // two small values pin different exponent widths, "E-7" and "E-06".
    const Case cases[] = {
        {0, "0"},
        {1234, "1234"},
        {0.5, "0.5"},
        {1.5e21, "1.5E+21"},
        {2e-7, "2E-7"},
        {-1234.5, "-1234.5"},
        {BigValue(0.1) + BigValue(0.2), "0.3"},
        {BigValue(1) / BigValue(3), "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e20, "1E+20"},
        {1.5e-6, "1.5E-06"},
        {parts(2.5, 400), "2.5E+400"},
        {parts(-2.5, -400), "-2.5E-400"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(BigValue, ToStringIgnoresTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the returned string, so it is copied before the locale
    // changes.
    const std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const std::string text = BigValue(0.5).ToString() + " " + BigValue(1.5e21).ToString();
    // Restored before the check, so the locale is back whatever the comparison finds.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "0.5 1.5E+21");
}

} // namespace
