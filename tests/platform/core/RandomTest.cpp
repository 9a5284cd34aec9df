/*
 * Draws many numbers from a seeded generator to check the limits of its ranges and that equal
 * seeds give equal runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using platform::Random;

TEST(RandomTest, FloatRangesIncludeBothEndsAndIntegerRangesExcludeTheTop) {
    Random random(42);
    std::set<int> ints;
    float lowest = 1.0f, highest = 0.0f;
    // With 200000 draws the closest to either end is typically about 1/200000 = 0.000005 away,
    // well inside the 0.0001 allowed below.
    for (int i = 0; i < 200000; ++i) {
        ints.insert(random.rangeInt(3, 6));
        float f = random.rangeFloat(0.0f, 1.0f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_GT(highest, 1.0f - 1e-4f);
    EXPECT_EQ(random.rangeInt(5, 5), 5); // an empty range gives its lower end
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.rangeFloat(0.8f, 1.3f), b.rangeFloat(0.8f, 1.3f)); // seeded runs repeat
}
