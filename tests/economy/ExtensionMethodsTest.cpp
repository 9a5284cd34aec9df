/*
 * Checks the short money text: thousands steps with a suffix, one decimal at most, and an exponent
 * form once the suffixes run out. A table of amounts feeds a parameterised test of the texts with
 * and without the dollar sign, and further tests cover the suffix table, its full range and pairs
 * that are not in normal form.
 */
#include "economy/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>


namespace {

// Sets the fields without normalising, which the last test needs for mantissas such as 12345 and
// NaN.
BigValue parts(double mantissa, std::int64_t exponent) {
    BigValue v;
    v.mantissa = mantissa;
    v.exponent = exponent;
    return v;
}

struct ShowCase {
    BigValue amount;
    const char* shown; // ScoreShow; ScoreShowNoDollar is the same without "$"
};

// A step starts at 900, not 1000: 899 stays plain while 900 reads 0.9k. With a suffix, decimals
// are cut, so 999 gives 0.9k; without one, fractions are rounded, so 12.75 gives 12.8. The suffix
// is picked before rounding, which is why 899.96 reads $900.0 and not $0.9k.
const ShowCase kShowCases[] = {
    {0, "$0"},
    {5, "$5"},
    {899, "$899"},
    {900, "$0.9k"},
    {999, "$0.9k"},
    {1000, "$1k"},
    {1099, "$1k"},
    {1100, "$1.1k"},
    {11300, "$11.3k"}, // 1.13 × 100 lies below 113 in binary
    {12345, "$12.3k"},
    {899999, "$899.9k"},
    {900000, "$0.9M"},
    {1099999, "$1M"},
    {999999999, "$0.9B"},
    {9.99e14, "$0.9aa"},
    {1.5e20, "$150ab"},
    {BigValue(2046) * parts(1.0, 14), "$204.6aa"},
    {12.75, "$12.8"},
    {2.4000000954, "$2.4"},
    {120.00000477, "$120.0"},
    {BigValue(1.2f) * BigValue(100), "$120.0"},
    {0.25, "$0.3"}, // half-way, away from zero
    {0.15, "$0.2"}, // half-way as written, although the double is a hair below
    {0.05, "$0.1"},
    {0.04, "$0.0"},
    {899.96, "$900.0"},
    {899.94, "$899.9"},
    {parts(8.999, 170), "$899.9bz"},
    // Past the last suffix: mantissa cut to one decimal, "e", exponent.
    {parts(9.0, 170), "$9.0e170"},
    {parts(9.99, 170), "$9.9e170"},
    {parts(1.2, 171), "$1.2e171"}, // 1.2 is a hair below 1.2 in binary
    {BigValue(9.1) * parts(1.0, 170), "$9.1e170"},
    {parts(std::nextafter(1.8, 0.0), 171), "$1.7e171"}, // times ten rounds onto 18 all the same
    {parts(2.345, 5000), "$2.3e5000"},
    {parts(1.0, std::numeric_limits<std::int64_t>::max()), "$1.0e9223372036854775807"},
    {-12345, "-$12.3k"},
    {-0.25, "-$0.3"},
    {parts(-9.0, 170), "-$9.0e170"},
};

class ScoreShowTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ScoreShowTest, ShowsTheShortForm) {
    const ShowCase& c = GetParam();
    const std::string shown = c.shown;
    EXPECT_EQ(ExtensionMethods::ScoreShow(c.amount), shown);
    // The sign comes before the dollar, as in "-$12.3k", so the "$" is searched for instead of
    // assumed to be first.
    std::string withoutDollar = shown;
    withoutDollar.erase(withoutDollar.find('$'), 1);
    EXPECT_EQ(ExtensionMethods::ScoreShowNoDollar(c.amount), withoutDollar);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ScoreShowTest, ::testing::ValuesIn(kShowCases));

TEST(ScoreShow, SuffixTable) {
    const auto& names = ExtensionMethods::ScoreNames;
    // Five short names plus two runs of 26 letter pairs make 57, so the last index is 56 and
    // stands for 10^168.
    ASSERT_EQ(names.size(), 57u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "k");
    EXPECT_EQ(names[2], "M");
    EXPECT_EQ(names[3], "B");
    EXPECT_EQ(names[4], "T");
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('a' + i);
        EXPECT_EQ(names[5 + i], (std::string{'a', letter}));
        EXPECT_EQ(names[31 + i], (std::string{'b', letter}));
    }
    EXPECT_EQ(ExtensionMethods::dollarS, "$");
}

// Every step of the table, through the short loop and the big-exponent shortcut alike.
TEST(ScoreShow, EveryThousandsStep) {
    const auto& names = ExtensionMethods::ScoreNames;
    for (std::int64_t k = 0; k < 57; ++k) {
        SCOPED_TRACE(k);
        const std::string suffix(names[k]);
        EXPECT_EQ(ExtensionMethods::ScoreShow(parts(1.0, 3 * k)), "$1" + suffix);
        // For k = 2 this is 1.5 × 10^8, or 150 million, shown as "$150M".
        EXPECT_EQ(ExtensionMethods::ScoreShow(parts(1.5, 3 * k + 2)), "$150" + suffix);
        EXPECT_EQ(ExtensionMethods::ScoreShow(parts(8.999, 3 * k + 2)), "$899.9" + suffix);
        // 900 of one step is written as 0.9 of the next. The last step has no successor; there the
        // exponent form takes over, as in "$9.0e170".
        if (k < 56) {
            EXPECT_EQ(ExtensionMethods::ScoreShow(parts(9.0, 3 * k + 2)), "$0.9" + std::string(names[k + 1]));
        }
    }
}

TEST(ScoreShow, RestoredPairsThatAreNotNormalised) {
    EXPECT_EQ(ExtensionMethods::ScoreShow(parts(12345.0, 0)), "$12.3k");
    // A mantissa that is not finite reads as zero, whatever its exponent.
    EXPECT_EQ(ExtensionMethods::ScoreShow(parts(std::numeric_limits<double>::quiet_NaN(), 3)), "$0");
    EXPECT_EQ(ExtensionMethods::ScoreShow(parts(std::numeric_limits<double>::infinity(), 3)), "$0");
}

} // namespace
