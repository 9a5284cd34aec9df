/*
 * Keeps the requested cursor in one process-wide record and applies none of it to the window
 * itself. Setters overwrite their fields and raise a version number, so a reader can compare that
 * number with the one it last saw instead of comparing fields. Nothing here locks, so calls must
 * not overlap between threads.
 */
#include "input/Cursor.h"

#include "render/Texture.h"

namespace platform {
namespace {
struct CursorState {
    std::shared_ptr<const Texture> image;
    glm::vec2 hotSpot{0.0f};
    CursorMode mode = CursorMode::Auto;
    CursorLockMode lock = CursorLockMode::None;
    bool visible = true;
    std::uint64_t version = 0;
};
// Created on first use, so static initialization order does not matter.
CursorState& state() {
    static CursorState s;
    return s;
}
} // namespace

void Cursor::setCursor(std::shared_ptr<const Texture> image, glm::vec2 hotSpot, CursorMode mode) {
    CursorState& s = state();
    s.image = std::move(image);
    s.hotSpot = hotSpot;
    s.mode = mode;
    ++s.version;
}

void Cursor::setLockState(CursorLockMode mode) {
    state().lock = mode;
    ++state().version;
}

CursorLockMode Cursor::lockState() { return state().lock; }

bool Cursor::confines(bool windowHasFocus) { return windowHasFocus && state().lock != CursorLockMode::None; }

void Cursor::setVisible(bool visible) {
    state().visible = visible;
    ++state().version;
}

bool Cursor::visible() { return state().visible; }
const std::shared_ptr<const Texture>& Cursor::image() { return state().image; }
glm::vec2 Cursor::hotSpot() { return state().hotSpot; }
CursorMode Cursor::mode() { return state().mode; }
std::uint64_t Cursor::version() { return state().version; }
void Cursor::reset() { state() = CursorState{}; }

} // namespace platform
