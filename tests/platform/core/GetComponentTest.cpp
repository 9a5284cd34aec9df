/*
 * Looks components up by class, by base class and by an interface that is not itself a component,
 * and compares the results with plain casts. The classes place the interface at different depths
 * inside the object, so a pointer adjustment remembered for one class would be wrong for another.
 * The lookups are repeated over three rounds on two objects to cover both first and later
 * requests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {
// Not derived from Component, so getting here from a component takes a cast across the object, and
// the resulting address can differ from the component's own.
struct Scored {
    virtual ~Scored() = default;
    virtual int score() const = 0;
};
struct Plain : Component {};
struct One : Component, Scored {
    int score() const override { return 1; }
};
// The interface further into the object than One has it, behind data of its own.
struct Padded : Component {
    double padding[3] = {};
};
struct Later : Padded, Scored {
    explicit Later(int v) : value(v) {}
    int score() const override { return value; }
    int value;
};
// Scores 5 where One scores 1, so the result shows that the override was reached through the base.
struct MoreOfOne final : One {
    int score() const override { return 5; }
};

std::vector<int> scores(const std::vector<Scored*>& found) {
    std::vector<int> out;
    for (const Scored* s : found) out.push_back(s->score());
    return out;
}
} // namespace

// Casts are remembered per class: asking again, on other objects and through other classes,
// must find exactly what a cast finds.
TEST(GetComponent, InterfacesAndBasesAreFoundAsACastFindsThemEveryTime) {
    Engine engine{1};
    GameObject& a = engine.instantiate("A", nullptr);
    a.addComponent<Plain>();
    auto* later = a.addComponent<Later>(7);
    a.addComponent<One>();
    GameObject& b = engine.instantiate("B", nullptr, &a.transform());
    b.addComponent<MoreOfOne>();
    b.addComponent<Plain>();
    b.addComponent<Later>(3);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(a.getComponent<Scored>(), dynamic_cast<Scored*>(later)) << round;
        EXPECT_EQ(scores(a.getComponents<Scored>()), (std::vector<int>{7, 1})) << round;
        // Components come in the order they were added, the parent's before the child's: 7 and 1
        // from a, then 5 and 3 from b.
        EXPECT_EQ(scores(a.getComponentsInChildren<Scored>()), (std::vector<int>{7, 1, 5, 3})) << round;
        EXPECT_EQ(b.getComponent<One>()->score(), 5) << "a derived class is found as its base";
        EXPECT_EQ(b.getComponent<Padded>(), b.getComponents<Padded>().front());
        EXPECT_EQ(b.getComponent<Padded>()->padding[0], 0.0);
        // A class without the interface must give null on repeated requests too. The new object
        // has no parent, so it does not change what the search below a finds.
        EXPECT_EQ(engine.instantiate("Empty", nullptr).addComponent<Plain>()->getComponent<Scored>(), nullptr);
    }
}
