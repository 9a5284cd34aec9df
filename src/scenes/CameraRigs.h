#pragma once
#include <initializer_list>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {
class Camera;
class GameObject;
class RectTransform;
class Scene;
class Transform;
} // namespace platform
class CameraBoundsFit;
class CamShake;
class PoolManager;

// The game scene's camera rigs: the level camera kept on the whole field in the screen the UI
// leaves free, the shake it listens to, the gallery's orbit around the framed picture, and the
// game's mouse cursor.
class CameraRigs {
public:
    using Covers = std::vector<platform::Ref<platform::RectTransform>>;

    // The UI rectangles at these paths under `root` (each must exist).
    static Covers covers(platform::Transform& root, std::initializer_list<const char*> paths);
    static CameraBoundsFit& fitLevelCamera(platform::Camera& camera, Covers covers);
    // Points the fit at a freshly built level's field: its floor and walls.
    static void frameLevel(CameraBoundsFit& fit, platform::GameObject& level);
    // The amounts and diamonds floating up from the bumpers stay on the field `fit` frames.
    static void keepEffectsOnField(CameraBoundsFit& fit, PoolManager& effects);
    // A shake when the figure is cleared and a smaller one when a cube of `level` breaks.
    static void shakeOnBreaks(CamShake& shake, platform::GameObject& level);
    static CamShake& buildShake(platform::Scene& scene);
    // The gallery camera orbits `pictures` (the root the framed pictures hang on).
    static void buildGalleryRig(platform::GameObject& camera, platform::Transform& pictures, float pictureSize, Covers covers);
    static void buildCursor(platform::Scene& scene);
};
