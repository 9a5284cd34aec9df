/*
 * Checks that PauseKey ignores other keys and that its own key halts game time when the
 * development tools are enabled.
 */
#include <gtest/gtest.h>

#include "levels/PauseKey.h"
#include "platform/app/DevTools.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace platform;

TEST(PauseKeyTest, TheKeyBreaksIntoAFrozenGameInDevelopmentBuilds) {
    Engine engine(1);
    // Key state is static, so whatever an earlier test left is cleared.
    Input::reset();
    engine.instantiate("Dev", [](GameObject& o) { o.addComponent<PauseKey>()->key = KeyCode::P; });
    engine.tick(0.1f);
    Input::pressKey(KeyCode::Space); // not its key
    Input::releaseKey(KeyCode::Space);
    engine.tick(0.1f);
    EXPECT_FALSE(engine.devBreak());
    Input::pressKey(KeyCode::P);
    engine.tick(0.1f);
    Input::releaseKey(KeyCode::P);
    // Holds in both kinds of build: a break with the tools, none without.
    EXPECT_EQ(engine.devBreak(), DevTools::enabled());
    double before = engine.clock().time;
    engine.tick(0.1f);
    if (DevTools::enabled()) {
        EXPECT_EQ(engine.clock().time, before); // game time stands still
    }
}
