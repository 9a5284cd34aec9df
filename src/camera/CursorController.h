#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/input/Cursor.h"

namespace platform {
class Texture;
}

// The game's own mouse cursor: a normal and a pressed image with their hot spot, kept inside the
// game window while the window has focus (the backend lets it go whenever focus leaves).
class CursorController : public platform::Component {
public:
    std::shared_ptr<const platform::Texture> cursor;
    std::shared_ptr<const platform::Texture> cursorClicked;
    glm::vec2 hotSpotCustom{110.0f, 5.0f};
    glm::vec2 cursorDimenstions{0.0f};
    bool debug = false;
    platform::CursorMode cursorMode = platform::CursorMode::Auto;

    void clickedCursor();
    void DefaultCursor();

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void ChangeCursor(const std::shared_ptr<const platform::Texture>& image);
    void drawDebugRay() const;
};
