/*
 * Works out a vertical field of view from a wanted horizontal one and writes it to the camera
 * looked up at start, then on later frames only while testing is on.
 */
#include "camera/CameraAutoSize.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace platform;

float CameraAutoSize::verticalFieldOfView(float horizontalDegrees, float screenWidth, float screenHeight) {
    // The tangent of the half angle scales with the side: 90 degrees across at 1920 by 1080 gives
    // atan(1 × 0.5625) × 2, about 58.7 degrees.
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(horizontalDegrees) / 2.0f) * screenHeight / screenWidth));
}

void CameraAutoSize::fit() {
    if (Camera* lens = vcam.get())
        lens->fieldOfView = verticalFieldOfView(horizontalFoV, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void CameraAutoSize::start() {
    vcam = getComponent<Camera>();
    fit();
}

void CameraAutoSize::update() {
    if (isTesting) fit();
}
