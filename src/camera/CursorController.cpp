/*
 * Shows the normal cursor image and confines the pointer at start, and switches between the normal
 * and pressed images when called. Both switches go through one method, which also records the
 * image's size. With debug on, each update draws the mouse ray of the main camera.
 */
#include "camera/CursorController.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Texture.h"

using namespace platform;

void CursorController::ChangeCursor(const std::shared_ptr<const Texture>& image) {
    // Without an image the recorded size is zero.
    cursorDimenstions = image ? glm::vec2(image->width(), image->height()) : glm::vec2(0.0f);
    Cursor::setCursor(image, hotSpotCustom, cursorMode);
}

void CursorController::clickedCursor() { ChangeCursor(cursorClicked); }
void CursorController::DefaultCursor() { ChangeCursor(cursor); }

void CursorController::start() {
    ChangeCursor(cursor);
    Cursor::setLockState(CursorLockMode::Confined);
}

// The system's own arrow, free to leave, once the game's cursor goes.
void CursorController::onDestroy() {
    // Set directly, not through ChangeCursor, so the custom hot spot is not applied.
    Cursor::setCursor(nullptr, glm::vec2(0.0f));
    Cursor::setLockState(CursorLockMode::None);
}

void CursorController::update() {
    if (debug) drawDebugRay();
}

void CursorController::drawDebugRay() const {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    const Ray ray = camera->screenPointToRay(Input::mousePosition());
    const RaycastHit2D hit = Physics2D::raycast(glm::vec2(ray.origin), glm::vec2(ray.direction));
    // A 2D hit has no depth, so the line ends on the plane z = 0.
    DebugLines::drawLine(ray.origin, glm::vec3(hit.point, 0.0f), {1, 0, 0, 1});
}
