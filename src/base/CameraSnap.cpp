#include "base/CameraSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenRunner.h"

using namespace platform;

void CameraSnap::start() {
    if (camT) storeStartPos = camT->position();
    distance.assign(points.size(), 0.0f);
}

void CameraSnap::touchedDown(bool toggle) {
    isTouching = toggle;
    // A finger on the base takes the camera: a snap still under way would pull it from under it.
    if (toggle) snap_.kill();
}

glm::vec3 CameraSnap::pointTarget(std::size_t index) const {
    const float z = points[index] ? points[index]->position().z : storeStartPos.z;
    return {storeStartPos.x, storeStartPos.y, z};
}

void CameraSnap::snapToStage(std::int32_t stage) {
    if (!camT || stage < 0 || stage >= static_cast<std::int32_t>(points.size())) return;
    // A newer snap replaces one still under way rather than racing it.
    snap_.kill();
    snap_ = Engine::current()->tweens().move(*camT, pointTarget(static_cast<std::size_t>(stage)), snapSeconds).setEase(Ease::InOutSine);
}

void CameraSnap::lateUpdate() {
    if (!camT || points.empty()) return;
    distance.resize(points.size());
    const float z = camT->position().z;
    for (std::size_t i = 0; i < points.size(); ++i) distance[i] = std::abs(z - pointTarget(i).z);
    const float nearest = *std::min_element(distance.begin(), distance.end());
    for (std::size_t i = 0; i < distance.size(); ++i)
        if (distance[i] == nearest) minPointNum = static_cast<std::int32_t>(i); // ties: the later stage

    if (isTouching) {
        timePassed = 0.0f;
        return;
    }
    const Clock& clock = Engine::current()->clock();
    timePassed += clock.deltaTime;
    if (timePassed <= delaySnap) return;
    const float t = std::clamp(clock.deltaTime * easeRate, 0.0f, 1.0f);
    const glm::vec3 old = camT->position();
    camT->setPosition(old + (pointTarget(static_cast<std::size_t>(minPointNum)) - old) * t);
}
