/*
 * Checks the camera shake, the pointer picture, the object that follows the pointer and the system
 * cursor. Each test adds the parts to an engine, wakes them and steps frames, feeding pointer
 * positions through Input and reading back transforms, sprites or the Cursor state. Input, Cursor
 * and Screen are static, so the fixture resets the first two around each test and sets the
 * resolution before it.
 */
#include <gtest/gtest.h>

#include "camera/CamShake.h"
#include "camera/CursorController.h"
#include "camera/ObjectToMousePos.h"
#include "camera/UI_Pointer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/ImpulseListener.h"
#include "platform/render/ImpulseSource.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CameraPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        Cursor::reset();
        Screen::setResolution(540, 960);
    }
    void TearDown() override {
        Input::reset();
        Cursor::reset();
    }
    // Leaves waking to the caller, so that further components such as the impulse listener can be
    // added first.
    Camera& camera(glm::vec3 position, glm::vec3 angles) {
        GameObject& o = engine.activeScene().createObject("Camera");
        o.transform().setPositionAndRotation(position, Rotation::euler(angles));
        Camera& c = *o.addComponent<Camera>();
        // The follower is handed no camera of its own, so one has to be marked as the main camera.
        c.isMain = true;
        return c;
    }
    Engine engine{1};
};

TEST_F(CameraPartsTest, AShakeMovesTheViewForAWhileAndNeverTheCamera) {
    Camera& cam = camera({0, 34, -7}, {78, 0, 0});
    cam.gameObject().addComponent<ImpulseListener>();
    engine.wake(cam.gameObject());
    GameObject& shaker = engine.activeScene().createObject("Shake");
    shaker.addComponent<ImpulseSource>();
    auto* shake = shaker.addComponent<CamShake>();
    shake->duration = 0.3f;
    engine.wake(shaker);
    engine.tick(kFrame);
    // Taken after a frame at rest and before the shake, so both values can be compared exactly
    // once the impulse is over.
    const glm::vec3 placed = cam.transform().position();
    const glm::mat4 view = cam.viewMatrix();

    shake->shakeCam(2.0f);
    // The shake's own duration has to be passed on to the source as its sustain time, which
    // decides how long the view keeps moving.
    EXPECT_FLOAT_EQ(shaker.getComponent<ImpulseSource>()->impulseDefinition.sustain, 0.3f);
    float largest = 0.0f;
    // 30 frames are 0.5 s and cover the 0.3 s sustain. The largest offset is kept because a shake
    // swings through zero and a single frame could show almost none.
    for (int i = 0; i < 30; ++i) {
        engine.tick(kFrame);
        largest = std::max(largest, glm::length(cam.viewOffset));
        EXPECT_EQ(cam.transform().position(), placed) << "the camera's own place is untouched";
    }
    EXPECT_GT(largest, 0.1f) << "the view shook";
    // Together with the first loop this makes 70 frames, about 1.17 s, after which the offset must
    // be exactly zero and not just small.
    for (int i = 0; i < 40; ++i) engine.tick(kFrame); // past attack + 0.3 s + decay
    EXPECT_EQ(cam.viewOffset, glm::vec3(0.0f));
    EXPECT_EQ(cam.viewMatrix(), view) << "once the impulse ends the view is where the camera is";
    EXPECT_FALSE(shaker.getComponent<ImpulseSource>()->active());
}

// The first component to wake keeps the shared Instance. The later one removes its whole object,
// which is why the scene no longer finds it by name after a frame.
TEST_F(CameraPartsTest, ASecondShakeDestroysItself) {
    GameObject& first = engine.activeScene().createObject("Shake");
    first.addComponent<CamShake>();
    engine.wake(first);
    GameObject& second = engine.activeScene().createObject("Shake 2");
    second.addComponent<CamShake>();
    engine.wake(second);
    engine.tick(kFrame);
    EXPECT_EQ(CamShake::Instance.get(), first.getComponent<CamShake>());
    EXPECT_EQ(engine.activeScene().find("Shake 2"), nullptr);
}

TEST_F(CameraPartsTest, APressAndReleaseWithinTheShrinkEndsReleasedAtFullSize) {
    GameObject& o = engine.activeScene().createObject("Pointer");
    auto* image = o.addComponent<Image>();
    auto* pointer = o.addComponent<UI_Pointer>();
    pointer->image = image;
    pointer->cursorUp = Sprite::fromTexture(SpriteLibrary::cursorTexture(false), "up");
    pointer->cursorDown = Sprite::fromTexture(SpriteLibrary::cursorTexture(true), "down");
    engine.wake(o);
    engine.tick(kFrame);
    pointer->updateSprite(true);
    EXPECT_EQ(image->sprite(), pointer->cursorDown);
    // A short step leaves the shrink under way, as the scale below 1 shows, so the release arrives
    // in the middle of it.
    engine.tick(0.02f);
    EXPECT_LT(o.transform().localScale().x, 1.0f);
    pointer->updateSprite(false);
    // Ten steps add 0.2 s, enough for a leftover shrink to overwrite the release if it were still
    // running. The scale must come back to exactly 1.
    for (int i = 0; i < 10; ++i) engine.tick(0.02f);
    EXPECT_EQ(image->sprite(), pointer->cursorUp);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1.0f));

    Input::hover({120, 300});
    engine.tick(kFrame);
    EXPECT_EQ(glm::vec2(o.transform().position()), glm::vec2(120, 300)) << "the picture follows the pointer";
}

// The camera is tilted and turned, so keeping a fixed world z would not pass: the depth is
// measured along the view direction.
TEST_F(CameraPartsTest, TheFollowedObjectStaysAtItsDepthWhereverThePointerGoes) {
    Camera& cam = camera({3, 12, -8}, {40, -15, 0});
    engine.wake(cam.gameObject());
    GameObject& ball = engine.activeScene().createObject("Ball");
    GameObject& o = engine.activeScene().createObject("Follower");
    auto* follow = o.addComponent<ObjectToMousePos>();
    follow->cursorT = &ball.transform();
    EXPECT_FLOAT_EQ(follow->offsetZ, 10.0f);
    engine.wake(ball);
    engine.wake(o);
    // Covers a corner, the centre of the 540x960 screen and two places near its edges. Projecting
    // the ball back must give the pointer's pixel each time, with the depth still at offsetZ.
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(270, 480), glm::vec2(530, 20), glm::vec2(17, 940)}) {
        Input::hover(p);
        engine.tick(kFrame);
        const glm::vec3 s = cam.worldToScreenPoint(ball.transform().position());
        EXPECT_NEAR(s.z, 10.0f, 1e-3f);
        EXPECT_NEAR(s.x, p.x, 0.05f);
        EXPECT_NEAR(s.y, p.y, 0.05f);
    }
}

TEST_F(CameraPartsTest, TheCursorKeepsItsHotSpotForBothImagesAndIsConfined) {
    GameObject& o = engine.activeScene().createObject("Cursor");
    auto* cursor = o.addComponent<CursorController>();
    cursor->cursor = SpriteLibrary::cursorTexture(false);
    cursor->cursorClicked = SpriteLibrary::cursorTexture(true);
    engine.wake(o);
    engine.tick(kFrame);
    EXPECT_EQ(Cursor::image(), cursor->cursor);
    // The hot spot is the pixel of the image that counts as the pointer's position. It has to be
    // the same for both images, or the point being clicked would jump when the picture changes.
    EXPECT_EQ(Cursor::hotSpot(), glm::vec2(110, 5));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
    EXPECT_EQ(cursor->cursorDimenstions, glm::vec2(128, 128));
    cursor->clickedCursor();
    EXPECT_EQ(Cursor::image(), cursor->cursorClicked);
    EXPECT_EQ(Cursor::hotSpot(), glm::vec2(110, 5));
    cursor->DefaultCursor();
    EXPECT_EQ(Cursor::image(), cursor->cursor);
    // Confinement is a global state, so the component has to release it when it is destroyed.
    engine.destroy(o, 0.0f);
    engine.tick(kFrame);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "the system's cursor is free again";
}

} // namespace
