#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace platform {

class Texture;

enum class CursorMode { Auto, ForceSoftware };
enum class CursorLockMode { None, Locked, Confined };

// The system mouse cursor as game code sets it: an image with its hot spot (pixels from the
// image's top-left corner), and whether the cursor is kept inside the window. The window backend
// applies changes at the start of the next frame; headless runs only remember them.
class Cursor {
public:
    // A null image restores the system's own arrow.
    static void setCursor(std::shared_ptr<const Texture> image, glm::vec2 hotSpot, CursorMode mode = CursorMode::Auto);
    static void setLockState(CursorLockMode mode);
    static CursorLockMode lockState();
    static void setVisible(bool visible);
    static bool visible();
    static const std::shared_ptr<const Texture>& image();
    static glm::vec2 hotSpot();
    static CursorMode mode();

    // Whether the window should hold the mouse now. Never while it lacks focus, so a confined
    // cursor leaves with Alt-Tab or a click elsewhere and comes back with the focus. Only the
    // mouse is ever held: the keyboard stays the window manager's.
    static bool confines(bool windowHasFocus);

    // Backend side: bumps whenever anything above changes.
    static std::uint64_t version();
    static void reset();
};

} // namespace platform
