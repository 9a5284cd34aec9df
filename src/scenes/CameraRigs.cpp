/*
 * Equips the game's cameras and cursor by adding components to objects and wiring them together. A
 * list of UI paths becomes Covers, which go into a CameraBoundsFit on either the level camera or
 * the gallery camera. The level's fit has no points until frameLevel gives it a level, while the
 * gallery's fit gets its points straight away. Event handlers and the effects' area hold a Ref and
 * test it before use.
 */
#include "scenes/CameraRigs.h"

#include "camera/CamShake.h"
#include "camera/CameraAutoSize.h"
#include "camera/CameraBoundsFit.h"
#include "camera/CameraController.h"
#include "camera/CursorController.h"
#include "levels/LevelComplete.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/FingerEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/ImpulseListener.h"
#include "platform/render/ImpulseSource.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/RectTransform.h"
#include "playfield/Cube.h"
#include "playfield/PoolManager.h"

using namespace platform;

namespace {
constexpr float shakeDuration = 0.12f;
constexpr float cubeShake = 0.6f;
constexpr float clearedShake = 1.4f;
constexpr float galleryHorizontalFoV = 40.0f;
constexpr float galleryTiltLimit = 25.0f; // degrees a drag may turn the picture
constexpr float galleryDamping = 6.0f;

void addBoxCorners(std::vector<glm::vec3>& out, const Transform& box) {
    const glm::mat4 m = box.localToWorldMatrix();
    // The three low bits of i choose the sign on x, y and z, so i = 5 (binary 101) gives (0.5,
    // -0.5, 0.5). Passing each corner through the world matrix keeps the box's scale, rotation and
    // parents in the result.
    for (int i = 0; i < 8; ++i)
        out.push_back(glm::vec3(m * glm::vec4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1.0f)));
}
} // namespace

CameraRigs::Covers CameraRigs::covers(Transform& root, std::initializer_list<const char*> paths) {
    Covers out;
    for (const char* path : paths) {
        Transform* t = root.find(path);
        // A path that finds nothing and an object without a RectTransform are handled alike: a
        // warning, then the next path. The result can therefore be shorter than the list.
        if (RectTransform* rect = t ? t->gameObject().getComponent<RectTransform>() : nullptr) out.emplace_back(rect);
        else Log::warning("camera fit: no UI rectangle ", path);
    }
    return out;
}

CameraBoundsFit& CameraRigs::fitLevelCamera(Camera& camera, Covers covers) {
    auto& fit = *camera.gameObject().addComponent<CameraBoundsFit>();
    fit.covers = std::move(covers);
    camera.gameObject().addComponent<ImpulseListener>();
    return fit;
}

void CameraRigs::frameLevel(CameraBoundsFit& fit, GameObject& level) {
    Transform* field = level.transform().find("Field");
    // Without a "Field" child the fit keeps the points and centre it had before.
    if (field == nullptr) return;
    // The same fit serves one level after another, so the old corners must go before eight are
    // added for each direct child of the field.
    fit.points.clear();
    // The floor and the walls are unit cubes sized by their scale.
    for (Transform* part : field->children()) addBoxCorners(fit.points, *part);
    // The fit runs last, once both the points and the centre belong to the new level.
    fit.centre = field->position();
    fit.fit();
}

void CameraRigs::keepEffectsOnField(CameraBoundsFit& fit, PoolManager& effects) {
    // The area is worked out on every call, so it follows each later frameLevel. It is empty while
    // the fit has no points yet, or once the fit is gone.
    effects.floatingArea = [f = Ref<CameraBoundsFit>(&fit)]() -> std::optional<Rect> {
        if (!f || f->points.empty()) return std::nullopt;
        return f->pointsOnScreen();
    };
}

void CameraRigs::shakeOnBreaks(CamShake& shake, GameObject& level) {
    // The handlers copy this Ref rather than the reference, so an event raised after the shake is
    // gone does nothing.
    Ref<CamShake> s = &shake;
    if (auto* complete = level.getComponentInChildren<LevelComplete>(true))
        complete->clearedEvent.add(&shake, [s] {
            if (s) s->shakeCam(clearedShake);
        });
    // Only cubes that exist at this moment are subscribed, so each newly built level needs its own
    // call.
    for (Cube* cube : level.getComponentsInChildren<Cube>(true))
        cube->brokenEvent.add(&shake, [s] {
            if (s) s->shakeCam(cubeShake);
        });
}

CamShake& CameraRigs::buildShake(Scene& scene) {
    GameObject& object = scene.createObject("CamShake");
    object.addComponent<ImpulseSource>();
    auto& shake = *object.addComponent<CamShake>();
    shake.duration = shakeDuration;
    return shake;
}

void CameraRigs::buildGalleryRig(GameObject& cameraObject, Transform& pictures, float pictureSize, Covers covers) {
    // The focus is a child of the pictures' root, so the orbit's target moves along with that
    // root.
    GameObject& focusObject = cameraObject.scene().createObject("Gallery Focus", &pictures);
    auto& focus = *focusObject.addComponent<FocusPoint>();
    focus._yawLimit = galleryTiltLimit;
    focus._pitchLimit = galleryTiltLimit;

    auto& rig = *cameraObject.addComponent<OrbitCamera>();
    rig._target = &focus;
    rig._damping = galleryDamping;
    cameraObject.addComponent<CameraController>()->_cam = &rig;
    auto& lens = *cameraObject.addComponent<CameraAutoSize>();
    lens.horizontalFoV = galleryHorizontalFoV;
    lens.isTesting = true; // a resized window keeps the picture's width

    auto& fit = *cameraObject.addComponent<CameraBoundsFit>();
    // The fit is told which orbit drives this camera; the level's fit is left without one.
    fit.orbit = &rig;
    fit.covers = std::move(covers);
    // The position is read once, here, so the pictures' root must already stand in its final
    // place.
    fit.centre = pictures.position();
    // The corners form a square around the centre, in its plane: a size of 6.4 gives h = 3.2.
    const float h = pictureSize * 0.5f;
    for (glm::vec2 c : {glm::vec2(-h, -h), glm::vec2(h, -h), glm::vec2(h, h), glm::vec2(-h, h)})
        fit.points.push_back(fit.centre + glm::vec3(c, 0.0f));
}

void CameraRigs::buildCursor(Scene& scene) {
    GameObject& object = scene.createObject("Cursor");
    auto& cursor = *object.addComponent<CursorController>();
    cursor.cursor = SpriteLibrary::cursorTexture(false);
    cursor.cursorClicked = SpriteLibrary::cursorTexture(true);
    // Every press shows the pressed cursor, on the UI as on the field.
    auto& presses = *object.addComponent<FingerEvents>();
    presses.tracker().ignoreStartedOverGui = false;
    presses.onFingerDown.add(&cursor, &CursorController::clickedCursor);
    presses.onFingerUp.add(&cursor, &CursorController::DefaultCursor);
}
