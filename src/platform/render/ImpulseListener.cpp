/*
 * Sums the signals of all registered sources and writes the total, times gain, to the camera on
 * the same object.
 */
#include "render/ImpulseListener.h"

#include "core/GameObject.h"
#include "render/Camera.h"
#include "render/ImpulseSource.h"
#include "render/Registry.h"

namespace platform {

void ImpulseListener::lateUpdate() {
    glm::vec3 offset(0.0f);
    for (const ImpulseSource* source : Registry<ImpulseSource>::all()) offset += source->signal();
    // Assigned, not added, so offsets do not pile up between frames.
    if (Camera* camera = getComponent<Camera>()) camera->viewOffset = offset * gain;
}

void ImpulseListener::onDisable() {
    if (Camera* camera = getComponent<Camera>()) camera->viewOffset = glm::vec3(0.0f);
}

} // namespace platform
