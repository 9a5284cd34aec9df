/*
 * Feeds pointer and key events to Input and checks what polling returns after each beginFrame.
 * Pointer events wait in a queue until beginFrame turns them into that frame's state, so checks on
 * touches and buttons come after it. The first finger also acts as the mouse with its button 0.
 * This state is shared, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, ATapWithinOneFrameIsSeenAsPressThenRelease) {
    Input::injectTap({120, 340});
    Input::beginFrame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(120, 340, 0));
    // A touch has one phase per frame, so the end of the tap waits for this frame, while the mouse
    // showed both edges in the first.
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersMoveAndTheFirstOneIsTheMouse) {
    Input::pointerDown(11, {10, 10});
    Input::pointerDown(12, {50, 50});
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The finger id is a small number given by Input, not the pointer id 12 passed in.
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    Input::pointerMove(11, {15, 30});
    Input::beginFrame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // The change since the last frame: (15,30) minus (10,10).
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(5, 20));
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(15, 30, 0));
    Input::pointerUp(12, {50, 50}); // the second finger does not release the mouse button
    Input::beginFrame();
    EXPECT_FALSE(Input::getMouseButtonUp(0));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Input::setMultiTouchEnabled(false);
    Input::pointerDown(1, {10, 10});
    Input::pointerDown(2, {90, 90});
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::pendingPointerEvents().size(), 0u);
    Input::pointerUp(2, {90, 90});
    Input::pointerUp(1, {10, 10});
    EXPECT_EQ(Input::pendingPointerEvents().size(), 1u) << "the ignored finger's release is ignored too";
}

TEST_F(InputTest, KeysGoDownForOneFrame) {
    Input::pressKey(KeyCode::Space);
    Input::beginFrame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::getKey(KeyCode::Space));
    // No release was sent, so the key stays held while its down edge is gone.
    Input::beginFrame();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::getKey(KeyCode::Space));
}

} // namespace
