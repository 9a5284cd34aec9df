/*
 * Checks the gradient a RandomGradient builds from a colour of its list to a fixed grey, with the
 * colour given by number or drawn at random. The fixture fills in the fields while the object is
 * being instantiated, and the tests find the gradient ready afterwards. Later calls to getGradient
 * must replace the gradient, not alter the one others hold.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "playfield/RandomGradient.h"

using namespace platform;

namespace {
const std::vector<glm::vec4> kColors{{1, 0, 0, 1}, {0.2f, 0.6f, 1, 1}, {0.1f, 0.9f, 0.3f, 1}};

class RandomGradientTest : public ::testing::Test {
protected:
    RandomGradient& make(bool randomColor, int colorNumber) {
        return *engine.instantiate("Gradient", [&](GameObject& o) {
                   auto* g = o.addComponent<RandomGradient>();
                   g->colorList = kColors;
                   g->randomColor = randomColor;
                   g->colorNumber = colorNumber;
               }).getComponent<RandomGradient>();
    }

    Engine engine{7};
};
} // namespace

TEST_F(RandomGradientTest, RunsExactlyFromTheChosenColourToTheGrey) {
    RandomGradient& g = make(false, 1);
    EXPECT_EQ(g.colorNumber, 1);
    EXPECT_EQ(g.gradient->evaluate(0.0f), kColors[1]);
    EXPECT_EQ(g.gradient->evaluate(1.0f), g.startColor);
    EXPECT_EQ(g.startColor, glm::vec4(0.8113208f, 0.8113208f, 0.8113208f, 1.0f));
    EXPECT_EQ(g.colorKey.size(), 2u);
    EXPECT_EQ(g.alphaKey.size(), 2u);
}

TEST_F(RandomGradientTest, ARandomChoiceCanBeAnyColourOfTheList) {
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        RandomGradient& g = make(true, 0);
        // The number goes in as 0, so without a draw the set would hold only 0.
        seen.insert(g.colorNumber);
        EXPECT_EQ(g.gradient->evaluate(0.0f), kColors[static_cast<std::size_t>(g.colorNumber)]);
    }
    // Missing one of three equally likely colours in 100 draws has a chance of about 3 ·
    // (2/3)^100, practically nil.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "the last colour included";
}

TEST_F(RandomGradientTest, ALaterBuildLeavesTheGradientPiecesAlreadyTook) {
    RandomGradient& g = make(false, 0);
    // Shares ownership of the first gradient, as a piece would; rewriting that object in place
    // would turn its start into colour 2.
    const std::shared_ptr<Gradient> taken = g.gradient;
    g.getGradient(2);
    EXPECT_EQ(taken->evaluate(0.0f), kColors[0]);
    EXPECT_EQ(g.gradient->evaluate(0.0f), kColors[2]);

    const std::shared_ptr<Gradient> current = g.gradient;
    g.getGradient(3); // past the list: a fault of the scene data, which changes nothing
    EXPECT_EQ(g.gradient, current);
    EXPECT_EQ(g.gradient->evaluate(0.0f), kColors[2]);
}
