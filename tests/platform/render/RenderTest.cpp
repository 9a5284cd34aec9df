#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/GlTestWindow.h"

using namespace platform;
using platform::testing::near;

// Frames a caster stays still before its shadow comes from the resting map.
constexpr int ShadowFrames = 8;

namespace {

// An orthographic camera 10 units high looking along +z at a blue background, a white sun shining
// the same way with no ambient light, so a face towards the camera shows exactly its colour.
class RenderTest : public platform::testing::GlTestWindow {
protected:
    void SetUp() override {
        GlTestWindow::SetUp();
        if (IsSkipped()) return;
        Camera& cam = *scene().createObject("Camera").addComponent<Camera>();
        cam.orthographic = true;
        cam.orthographicSize = 5.0f;
        cam.backgroundColor = {0, 0, 1, 1};
        cam.transform().setPosition({0, 0, -10});
        Light& sun = *scene().createObject("Sun").addComponent<Light>();
        sun.color = glm::vec3(1.0f);
        sun.intensity = 1.0f;
        sun.ambient = glm::vec3(0.0f);
        sun.shadows = false;
    }
    Scene& scene() { return engine.activeScene(); }

    MeshRenderer& cube(glm::vec3 at, std::shared_ptr<Material> material, std::shared_ptr<const Mesh> mesh = Mesh::cube()) {
        auto* r = scene().createObject("Cube").addComponent<MeshRenderer>();
        r->transform().setPosition(at);
        r->setMesh(std::move(mesh));
        r->setMaterial(std::move(material));
        return *r;
    }
    static std::shared_ptr<Material> unlit(glm::vec4 color) {
        auto m = std::make_shared<Material>(color);
        m->unlit = true;
        return m;
    }
    // A shadow-casting sun from the front left and a wall behind the origin for the shadows.
    void sunAndWall() {
        frame(); // the sun wakes
        Light& sun = *Light::main();
        sun.shadows = true;
        sun.transform().setRotation(Rotation::euler({0.0f, 30.0f, 0.0f}));
        cube({0, 0, 3}, std::make_shared<Material>()).transform().setLocalScale({10, 10, 0.2f});
    }
    // World x, y on the z = 0 plane to the pixel the camera puts it at (540×960, 10 units high).
    static glm::ivec2 at(float x, float y) { return {static_cast<int>(270 + x * 96), static_cast<int>(480 + y * 96)}; }
    glm::ivec3 pixelAt(float x, float y) const { return pixel(at(x, y).x, at(x, y).y); }

    RectTransform& uiElement(Canvas& canvas, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        GameObject& o = scene().createObject("Element", &canvas.transform());
        auto* rt = o.addComponent<RectTransform>();
        rt->setAnchors(anchor);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(position);
        return *rt;
    }
    RectTransform& uiImage(Canvas& canvas, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
        RectTransform& rt = uiElement(canvas, anchor, position, size);
        rt.gameObject().addComponent<Image>()->setColor(color);
        return rt;
    }
    Canvas& canvas() {
        GameObject& o = scene().createObject("Canvas");
        return *o.addComponent<Canvas>();
    }
};

TEST_F(RenderTest, KnownSceneShowsItsColoursAtKnownPixels) {
    cube({-1.5f, 2.0f, 0.0f}, unlit({1, 0, 0, 1}));
    // lit: the face towards the camera faces the sun, so it shows its full colour; a wrong
    // winding or normal would show the dark back face instead
    cube({1.5f, 2.0f, 0.0f}, std::make_shared<Material>(glm::vec4(0, 1, 0, 1)));
    auto* sprite = scene().createObject("Sprite").addComponent<SpriteRenderer>();
    sprite->setSprite(SpriteLibrary::get("white"));
    sprite->drawMode = SpriteDrawMode::Sliced;
    sprite->color = {1, 1, 0, 1};
    sprite->transform().setPosition({0, -3, 0});
    Canvas& ui = canvas();
    uiImage(ui, {0, 1}, {100, -100}, {200, 200}, {1, 0.5f, 0, 1});
    GameObject& barObject = uiImage(ui, {0, 0}, {200, 50}, {400, 100}, {0, 1, 1, 1}).gameObject();
    Image& bar = *barObject.getComponent<Image>();
    bar.type = ImageType::Filled;
    bar.setFillAmount(0.5f);
    engine.wake(ui.gameObject());
    frame();

    EXPECT_TRUE(near(pixelAt(-1.5f, 2.0f), {255, 0, 0}));
    EXPECT_TRUE(near(pixelAt(1.5f, 2.0f), {0, 255, 0}));
    EXPECT_TRUE(near(pixelAt(0.0f, -3.0f), {255, 255, 0}));
    EXPECT_TRUE(near(pixelAt(0.0f, 0.0f), {0, 0, 255}));
    // the canvas is half the 1080×1920 reference here: the corner image covers 100×100 pixels
    EXPECT_TRUE(near(pixel(50, 910), {255, 128, 0}));
    EXPECT_TRUE(near(pixel(50, 25), {0, 255, 255}));
    EXPECT_TRUE(near(pixel(150, 25), {0, 0, 255})) << "the unfilled half of the bar";
}

TEST_F(RenderTest, LabelsDrawTheirGlyphsInTheirColours) {
    Canvas& ui = canvas();
    RectTransform& rt = uiElement(ui, {0.5f, 0.5f}, {0, 0}, {1000, 400});
    auto* label = rt.gameObject().addComponent<Label>();
    label->fontSize = 200; // 100 pixels here
    label->setText("\u2588<color=#00ff00>\u2588</color>"); // two full blocks, the second green
    engine.wake(ui.gameObject());
    frame();
    // the blocks sit side by side about the middle of the screen, each some 60 pixels wide
    EXPECT_TRUE(near(pixel(240, 480), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(300, 480), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(270, 600), {0, 0, 255})) << "nothing above the line";
}

TEST_F(RenderTest, ColourOverridesLeaveTheSharedMaterialAlone) {
    auto shared = unlit({1, 1, 1, 1});
    cube({-1.0f, 0.0f, 0.0f}, shared).setColor({1, 0, 1, 1});
    cube({1.0f, 0.0f, 0.0f}, shared).setColor({1, 1, 0, 1});
    cube({0.0f, 3.0f, 0.0f}, shared);
    frame();
    EXPECT_TRUE(near(pixelAt(-1.0f, 0.0f), {255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(1.0f, 0.0f), {255, 255, 0}));
    EXPECT_TRUE(near(pixelAt(0.0f, 3.0f), {255, 255, 255}));
    EXPECT_EQ(shared->color, glm::vec4(1.0f));
}

TEST_F(RenderTest, RenderersSharingAMeshAndTextureAreOneDrawCall) {
    auto material = std::make_shared<Material>();
    cube({0, 0, 0}, material, Mesh::sphere());
    for (int i = 0; i < 10; ++i) cube({0, 0, static_cast<float>(i)}, material);
    frame();
    const int few = backend.drawCalls();
    for (int i = 0; i < 1000; ++i) cube({0, 0, 10.0f + static_cast<float>(i) * 0.1f}, material);
    frame();
    EXPECT_EQ(backend.drawCalls(), few);
    EXPECT_LE(few, 4); // cubes and the sphere, each lit and in the shadow map
}

// Cubes next to each other draw only their outside; one squashed or gone leaves no hole there.
TEST_F(RenderTest, TheFacesBetweenCubesShowOnceOneIsSquashedOrGone) {
    MeshRenderer& front = cube({0, 0, 0}, unlit({1, 0, 0, 1}));
    cube({0, 0, 1}, unlit({0, 1, 0, 1})); // behind it, seen through the face they share
    frame();
    EXPECT_TRUE(near(pixelAt(0.4f, 0.4f), {255, 0, 0}));
    front.transform().setLocalScale(glm::vec3(0.5f));
    frame();
    EXPECT_TRUE(near(pixelAt(0.0f, 0.0f), {255, 0, 0}));
    EXPECT_TRUE(near(pixelAt(0.4f, 0.4f), {0, 255, 0})) << "the face behind the squashed cube";
    Object::destroy(&front.gameObject());
    frame();
    frame();
    EXPECT_TRUE(near(pixelAt(0.0f, 0.0f), {0, 255, 0}));
}

// The sun from the front left throws a cube's shadow onto a wall behind it, to the right.
TEST_F(RenderTest, AShadowStaysThroughASquashAndGoesWithItsCaster) {
    sunAndWall();
    MeshRenderer& caster = cube({0, 0, 0}, std::make_shared<Material>());
    const auto brightness = [&](float x) { return pixelAt(x, 0.0f).x; };
    for (int i = 0; i <= ShadowFrames; ++i) frame(); // both at rest: their shadows come from the cached map
    const int lit = brightness(-2.0f);
    EXPECT_LT(brightness(1.6f), lit * 3 / 4);
    caster.transform().setLocalScale(glm::vec3(0.8f));
    frame();
    EXPECT_LT(brightness(1.6f), lit * 3 / 4) << "squashed";
    Object::destroy(&caster.gameObject());
    frame();
    frame();
    EXPECT_NEAR(brightness(1.6f), lit, 6) << "gone";
}

// While one caster moves, the one at rest keeps its shadow: the moving one's is drawn over it.
TEST_F(RenderTest, ARestingShadowStaysWhileAnotherCasterMoves) {
    sunAndWall();
    cube({-3, 0, 0}, std::make_shared<Material>());
    MeshRenderer& ball = cube({0, 0, 0}, std::make_shared<Material>());
    const auto brightness = [&](float x) { return pixelAt(x, 0.0f).x; };
    for (int i = 0; i <= ShadowFrames; ++i) {
        ball.transform().setPosition({0, 0.01f * static_cast<float>(i % 2), 0}); // never settles
        frame();
    }
    const int lit = brightness(3.5f);
    EXPECT_LT(brightness(-1.4f), lit * 3 / 4) << "resting";
    EXPECT_LT(brightness(1.6f), lit * 3 / 4) << "moving";
}

TEST_F(RenderTest, CamerasDrawByDepthIntoTheirViewportsAndOnlyWhenEnabled) {
    auto* right = scene().createObject("Right").addComponent<Camera>();
    right->depth = 1.0f;
    right->viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    right->backgroundColor = {0, 1, 0, 1};
    auto* off = scene().createObject("Off").addComponent<Camera>();
    off->depth = 2.0f;
    off->backgroundColor = {1, 0, 0, 1};
    off->setEnabled(false);
    frame();
    EXPECT_TRUE(near(pixel(100, 480), {0, 0, 255}));
    EXPECT_TRUE(near(pixel(440, 480), {0, 255, 0}));
}

TEST_F(RenderTest, ScreenshotIsTheRightWayUp) {
    Canvas& ui = canvas();
    uiImage(ui, {0, 1}, {100, -100}, {200, 200}, {1, 0, 0, 1});
    engine.wake(ui.gameObject());
    engine.tick(1.0f / 60.0f);
    const std::string file = ::testing::TempDir() + "crumblo_screenshot_test.png";
    std::string error;
    ASSERT_TRUE(backend.screenshot(file, error)) << error;
    std::shared_ptr<Texture> png = Texture::load(file, error);
    ASSERT_TRUE(png) << error;
    ASSERT_EQ(png->width(), 540);
    ASSERT_EQ(png->height(), 960);
    // Texture rows run from the bottom, like screen points: the red corner is at the top-left
    EXPECT_EQ(glm::ivec4(png->getPixel(50, 910) * 255.0f + 0.5f), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(glm::ivec4(png->getPixel(50, 50) * 255.0f + 0.5f), glm::ivec4(0, 0, 255, 255));
}

} // namespace
