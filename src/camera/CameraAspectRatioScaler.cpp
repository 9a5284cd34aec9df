/*
 * Remembers the camera's starting position and shifts it once at start, or every frame while
 * testing is on, to suit the screen's shape.
 */
#include "camera/CameraAspectRatioScaler.h"

#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

using namespace platform;

bool CameraAspectRatioScaler::hasReference() const { return ReferenceResolution.x != 0.0f && ReferenceResolution.y != 0.0f; }

float CameraAspectRatioScaler::aspectDifference() const {
    // A 9:16 reference on a 9:18 screen gives 1 - 0.5625 / 0.5 = -0.125.
    const float screen = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return 1.0f - (ReferenceResolution.x / ReferenceResolution.y) / screen;
}

void CameraAspectRatioScaler::fit() {
    const float k = aspectDifference();
    Transform& t = transform();
    // Measured from OriginPosition, not the current position, so repeated fits do not add up.
    t.setPosition(OriginPosition + t.forward() * (k * ZoomFactor.z) + t.right() * (k * ZoomFactor.x) +
                  t.up() * (k * ZoomFactor.y));
}

void CameraAspectRatioScaler::start() {
    OriginPosition = transform().position();
    if (!hasReference()) return;
    fit();
    if (storePos) storePos->setPosition(transform().position());
}

void CameraAspectRatioScaler::lateUpdate() {
    if (testing && hasReference()) fit();
}
