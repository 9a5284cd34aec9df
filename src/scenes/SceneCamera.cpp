/*
 * Creates a screen's camera and its light in the given scene, both posed from SceneValues. The
 * caller names the camera and gets it back; the light's object is named "Sun" and stays with the
 * scene.
 */
#include "scenes/SceneCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "scenes/SceneValues.h"

using namespace platform;

Camera& SceneCamera::build(Scene& scene, const std::string& name) {
    GameObject& object = scene.createObject(name);
    object.transform().setPositionAndRotation(SceneValues::cameraPosition, Rotation::euler(SceneValues::cameraAngles));
    Camera& camera = *object.addComponent<Camera>();
    // Code that asks for the main camera instead of holding a reference relies on this flag.
    camera.isMain = true;
    camera.fieldOfView = SceneValues::cameraFieldOfView;
    camera.backgroundColor = SceneValues::backgroundColor;

    GameObject& sun = scene.createObject("Sun");
    sun.transform().setRotation(Rotation::euler(SceneValues::sunAngles));
    sun.addComponent<Light>();
    return camera;
}
