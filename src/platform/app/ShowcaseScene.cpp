/*
 * Builds a demo scene from fixed numbers: a 3D world with camera, light, floor, hill and
 * particles, and a canvas of panels and buttons. build makes the world, then the canvas, and wakes
 * the root objects last; buildUi makes the canvas alone and leaves waking to its caller. uiObject,
 * button and the add functions return a reference, so callers can set further properties or hang
 * children on the new object. No state is kept here and no check is made for earlier objects, so a
 * second call adds a second set.
 */
#include "app/ShowcaseScene.h"

#include <cmath>
#include <string>

#include "core/Engine.h"
#include "core/GameObject.h"
#include "core/ProjectSettings.h"
#include "core/Scene.h"
#include "math/Rotation.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/SpriteLibrary.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

namespace platform {
namespace {
const glm::vec4 kPanel{0.16f, 0.20f, 0.38f, 0.92f};
const glm::vec4 kWhite{1, 1, 1, 1};

// Turns a hue into a pastel colour; the hue repeats every 1.0 because of fract, so callers may
// pass larger values. For t = 0 the three offsets give k = (3, 1, 1), which clamps to pure red (1,
// 0, 0); mixing in a quarter of white makes it (1, 0.25, 0.25). Alpha is 1.
glm::vec4 rainbow(float t) {
    const glm::vec3 k = glm::abs(glm::fract(glm::vec3(t) + glm::vec3(1.0f, 2.0f / 3.0f, 1.0f / 3.0f)) * 6.0f - 3.0f);
    return {glm::mix(glm::vec3(1.0f), glm::clamp(k - 1.0f, 0.0f, 1.0f), 0.75f), 1.0f};
}

// The colour goes on the renderer and not on the material, so objects of different colours can
// share one material.
MeshRenderer& addMesh(GameObject& o, std::shared_ptr<const Mesh> mesh, glm::vec4 color, std::shared_ptr<Material> material) {
    auto* r = o.addComponent<MeshRenderer>();
    r->setMesh(std::move(mesh));
    r->setMaterial(std::move(material));
    r->setColor(color);
    return *r;
}

void buildWorld(Scene& scene) {
    GameObject& cam = scene.createObject("Main Camera");
    auto* camera = cam.addComponent<Camera>();
    camera->isMain = true;
    camera->fieldOfView = 50.0f;
    camera->backgroundColor = {0.56f, 0.80f, 0.96f, 1.0f};
    // The position has to be set before lookAt, which works out the direction from where the
    // camera stands. The target lies a little above the floor, inside the hill.
    cam.transform().setPosition({0.0f, 11.0f, -15.0f});
    cam.transform().lookAt({0.0f, 1.2f, 0.0f});

    GameObject& sun = scene.createObject("Sun");
    sun.addComponent<Light>();
    sun.transform().setRotation(Rotation::euler({55.0f, -35.0f, 0.0f}));

    // One material serves the whole world; a change to it shows on the floor, the cubes, the balls
    // and the bumpers alike.
    auto material = std::make_shared<Material>();
    GameObject& floor = scene.createObject("Floor");
    // With a Y scale of 0.5, a centre at -0.25 puts the top of a box of unit height at y = 0, the
    // level the hill's cubes stand on.
    floor.transform().setPosition({0.0f, -0.25f, 0.0f});
    floor.transform().setLocalScale({13.0f, 0.5f, 13.0f});
    // Everything else in this world sits above the floor, so a shadow cast by it would have
    // nothing to fall on.
    addMesh(floor, Mesh::roundedBox({1, 1, 1}, 0.08f), {0.78f, 0.84f, 0.93f, 1}, material).castShadows = false;

    // A voxel hill: rings of colour around the middle.
    GameObject& figure = scene.createObject("Figure");
    const int n = 14;
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z) {
            // Cell indices become offsets from the middle of the grid: with n = 14 they run from
            // -6.5 to 6.5, so the hill is centred on the figure and the four innermost cells share
            // the peak.
            const float cx = static_cast<float>(x) - (n - 1) * 0.5f, cz = static_cast<float>(z) - (n - 1) * 0.5f;
            // A bell curve cut down to whole cubes, with 1 added so that no cell is empty. An
            // innermost cell has a squared distance of 0.5, giving 3.5 * 0.97 = 3.4 and a height
            // of 4; a corner has 84.5, giving about 0.03 and a height of 1.
            const int height = 1 + static_cast<int>(3.5f * std::exp(-(cx * cx + cz * cz) / 18.0f));
            for (int y = 0; y < height; ++y) {
                GameObject& cube = scene.createObject("Piece", &figure.transform());
                // Cubes are 0.5 apart but scaled to 0.48, which leaves thin gaps that make the
                // single pieces visible. The 0.25 lifts the lowest layer by half a step, so it
                // rests on the floor. Change spacing, scale and lift together.
                cube.transform().setLocalPosition({cx * 0.5f, 0.25f + static_cast<float>(y) * 0.5f, cz * 0.5f});
                cube.transform().setLocalScale(glm::vec3(0.48f));
                // Distance from the middle sets the ring's hue and each layer shifts it by 0.08.
                // At the corners the value is about 1.02, just past a full turn, which rainbow
                // wraps back to red.
                const float hue = std::sqrt(cx * cx + cz * cz) / 9.0f + static_cast<float>(y) * 0.08f;
                addMesh(cube, Mesh::cube(), rainbow(hue), material);
            }
        }

    const glm::vec3 balls[] = {{-2.5f, 3.2f, -1.5f}, {2.8f, 2.4f, -2.0f}, {0.6f, 4.2f, -3.0f}};
    for (const glm::vec3& p : balls) {
        GameObject& ball = scene.createObject("Ball");
        ball.transform().setPosition(p);
        ball.transform().setLocalScale(glm::vec3(0.7f));
        addMesh(ball, Mesh::sphere(), {1.0f, 0.97f, 0.92f, 1}, material);
    }
    const glm::vec3 bumpers[] = {{-4.8f, 0.3f, -4.8f}, {4.8f, 0.3f, -4.8f}, {-4.8f, 0.3f, 4.8f}, {4.8f, 0.3f, 4.8f}};
    // The hues step by 0.22 from 0.15 to 0.81, less than one turn, so the four bumpers get four
    // different colours.
    for (int i = 0; i < 4; ++i) {
        GameObject& bumper = scene.createObject("Bumper");
        bumper.transform().setPosition(bumpers[i]);
        bumper.transform().setLocalScale({1.2f, 0.3f, 1.2f});
        addMesh(bumper, Mesh::cylinder(), rainbow(0.15f + 0.22f * static_cast<float>(i)), material);
    }

    GameObject& confetti = scene.createObject("Confetti");
    confetti.transform().setPosition({0.0f, 3.5f, -1.0f});
    auto* particles = confetti.addComponent<ParticleSystem>();
    particles->looping = true;
    particles->duration = 1.2f;
    particles->bursts = {{0.0f, 60}};
    particles->startSpeed = {3.0f, 6.0f};
    particles->startSize = {0.12f, 0.25f};
    particles->startLifetime = {1.0f, 1.6f};
    particles->direction = {0.0f, 1.2f, 0.0f};
    particles->startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    // The end colour has alpha 0, so the particles fade out while they shrink instead of vanishing
    // at full strength.
    particles->colorOverLifetime = Gradient::between({1, 1, 1, 1}, {1.0f, 0.4f, 0.6f, 0.0f});
    particles->sizeOverLifetime = {1.0f, 0.4f};
}

// Creates a child with a RectTransform, the base of all the widgets below. The anchor is a
// fraction of the parent, with y = 1 at the top, and the position is an offset from it: items
// anchored to the top use a negative y to move down into view, items at the bottom a positive one.
GameObject& uiObject(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
    GameObject& o = scene.createObject(name, &parent);
    auto* rt = o.addComponent<RectTransform>();
    rt->setAnchors(anchor);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    return o;
}

Image& addImage(GameObject& o, const char* sprite, glm::vec4 color, ImageType type = ImageType::Simple) {
    auto* image = o.addComponent<Image>();
    image->setSprite(SpriteLibrary::get(sprite));
    image->setColor(color);
    image->type = type;
    return *image;
}

Label& addLabel(GameObject& o, const std::string& text, float size, glm::vec4 color, bool bold = true) {
    auto* label = o.addComponent<Label>();
    label->setText(text);
    label->fontSize = size;
    label->setColor(color);
    label->bold = bold;
    label->shadowColor = {0.05f, 0.05f, 0.15f, 0.45f};
    return *label;
}

// The box hangs from the top centre of the parent. The amount is shifted 40 to the right of the
// box's middle to leave room for the icon at the left edge.
void counter(Scene& scene, Transform& parent, const char* name, const char* icon, glm::vec4 iconColor, const std::string& amount,
             glm::vec2 at) {
    GameObject& box = uiObject(scene, name, parent, {0.5f, 1.0f}, at, {420, 110});
    addImage(box, "pill", {0.10f, 0.12f, 0.26f, 0.75f}, ImageType::Sliced);
    GameObject& i = uiObject(scene, "Icon", box.transform(), {0.0f, 0.5f}, {55, 0}, {100, 100});
    addImage(i, icon, iconColor).preserveAspect = true;
    GameObject& text = uiObject(scene, "Amount", box.transform(), {0.5f, 0.5f}, {40, 0}, {300, 100});
    addLabel(text, amount, 58, kWhite).alignment = TextAlign::Center;
}

// The background image and the Button sit on the returned object itself, so callers can fetch
// either with getComponent; the caption is a child, inset by 30 and 20 from the button's size.
GameObject& button(Scene& scene, Transform& parent, const char* name, const std::string& text, glm::vec2 anchor,
                   glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    GameObject& b = uiObject(scene, name, parent, anchor, at, size);
    addImage(b, "button", color, ImageType::Sliced);
    b.addComponent<Button>();
    GameObject& caption = uiObject(scene, "Text", b.transform(), {0.5f, 0.5f}, {0, 6}, size - glm::vec2(30, 20));
    addLabel(caption, text, 64, kWhite);
    return b;
}

void topBar(Scene& scene, Transform& canvas) {
    GameObject& top = uiObject(scene, "TopPanel", canvas, {0.5f, 1.0f}, {0, -150}, {1000, 250});
    addImage(top, "panel", kPanel, ImageType::Sliced);
    GameObject& title = uiObject(scene, "Title", top.transform(), {0.5f, 1.0f}, {0, -70}, {900, 110});
    addLabel(title, ProjectSettings::current().productName, 96, {1.0f, 0.86f, 0.30f, 1});
    GameObject& level = uiObject(scene, "Level", top.transform(), {0.5f, 0.0f}, {0, 70}, {900, 80});
    // The label as a whole is not bold, which leaves the emphasis to the part inside the b tags.
    addLabel(level, "LEVEL <color=#ffd24a>12</color>  <b>60 %</b>", 52, kWhite, false);

    // the engine's own icons: a game's pictures are its own business
    counter(scene, canvas, "Coins", "star", {1.0f, 0.82f, 0.25f, 1}, "$12.5k", {-260, -340});
    counter(scene, canvas, "Diamonds", "trophy", kWhite, "340", {260, -340});

    GameObject& bar = uiObject(scene, "ProgressBar", canvas, {0.5f, 1.0f}, {0, -450}, {820, 56});
    addImage(bar, "pill", {0.10f, 0.12f, 0.26f, 0.7f}, ImageType::Sliced);
    // The fill is 20 narrower and 16 lower than the bar, so the dark pill shows as a rim of 10 at
    // the sides and 8 above and below.
    GameObject& fill = uiObject(scene, "Fill", bar.transform(), {0.5f, 0.5f}, {0, 0}, {800, 40});
    // The amount matches the 60 % written in the level label; both are constants, so change them
    // together.
    addImage(fill, "white", {0.35f, 0.86f, 0.40f, 1}, ImageType::Filled).setFillAmount(0.6f);
}

// The four upgrade buttons (the last one maxed out and not interactable) and the start button.
void bottomPanel(Scene& scene, Transform& canvas) {
    GameObject& bottom = uiObject(scene, "BottomPanel", canvas, {0.5f, 0.0f}, {0, 300}, {1040, 500});
    addImage(bottom, "panel", {1, 1, 1, 0.9f}, ImageType::Sliced);
    const char* names[] = {"Balls", "Speed", "Size", "Damage"};
    const char* icons[] = {"ball", "arrow_up", "circle", "star"};
    for (int i = 0; i < 4; ++i) {
        // Centres fall at -375, -125, 125 and 375, symmetric about the panel's middle. At a width
        // of 230 the buttons are 20 apart.
        const float x = -375.0f + 250.0f * static_cast<float>(i);
        GameObject& b = button(scene, bottom.transform(), names[i], "", {0.5f, 1.0f}, {x, -150}, {230, 240},
                               rainbow(0.55f + 0.1f * static_cast<float>(i)));
        GameObject& icon = uiObject(scene, "Icon", b.transform(), {0.5f, 0.5f}, {0, 30}, {110, 110});
        addImage(icon, icons[i], kWhite).preserveAspect = true;
        GameObject& price = uiObject(scene, "Price", b.transform(), {0.5f, 0.0f}, {0, 50}, {210, 60});
        std::string cost = "MAX";
        // The prices come out as $120, $240 and $360; the last button keeps MAX and is switched
        // off below.
        if (i < 3) cost.assign("$").append(std::to_string(120 * (i + 1)));
        addLabel(price, cost, 44, kWhite).autoSize = true;
        if (i == 3) b.getComponent<Button>()->setInteractable(false);
    }
    button(scene, bottom.transform(), "StartButton", "TAP TO PLAY", {0.5f, 0.0f}, {0, 110}, {620, 150},
           {0.30f, 0.80f, 0.35f, 1});
}

// Round buttons to the gallery (a framed picture) and the base (locked for now).
void sideButtons(Scene& scene, Transform& canvas) {
    GameObject& gallery = button(scene, canvas, "GalleryButton", "", {0.0f, 0.0f}, {110, 640}, {150, 150}, kPanel);
    // Replaces the sprite that button() has just set; the Image is certain to be there because
    // button() added it.
    gallery.getComponent<Image>()->setSprite(SpriteLibrary::get("circle"));
    GameObject& frame = uiObject(scene, "Frame", gallery.transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The first sprite is only a placeholder for addImage, replaced at once by the generated
    // frame.
    addImage(frame, "white", kWhite, ImageType::Sliced).setSprite(SpriteLibrary::frame(7));
    GameObject& trophy = uiObject(scene, "Trophy", frame.transform(), {0.5f, 0.5f}, {0, 0}, {56, 56});
    addImage(trophy, "trophy", kWhite);
    GameObject& base = button(scene, canvas, "BaseButton", "", {1.0f, 0.0f}, {-110, 640}, {150, 150}, kPanel);
    base.getComponent<Image>()->setSprite(SpriteLibrary::get("circle"));
    GameObject& lock = uiObject(scene, "Lock", base.transform(), {0.5f, 0.5f}, {0, 0}, {84, 84});
    addImage(lock, "lock", kWhite);
}
} // namespace

// The root and its RectTransform come first because the three sections attach their objects to its
// transform.
void ShowcaseScene::buildUi(Scene& scene) {
    GameObject& root = scene.createObject("Canvas");
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>();
    topBar(scene, root.transform());
    bottomPanel(scene, root.transform());
    sideButtons(scene, root.transform());
}

void ShowcaseScene::build(Engine& engine) {
    Scene& scene = engine.activeScene();
    buildWorld(scene);
    buildUi(scene);
    // Waking waits until every object has its components, settings and children. The loop covers
    // all roots of the active scene, including those that were there before build.
    for (GameObject* root : scene.rootObjects()) engine.wake(*root);
}

} // namespace platform
