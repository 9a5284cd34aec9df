#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "render/Sprite.h"
#include "render/Texture.h"

namespace platform {

class Painter;

// Pictures drawn by code into shared atlas textures the first time one is asked for, so the whole
// UI samples one or two textures. Plain shapes are white so that an image's colour tints them;
// icons carry their own colours. A game adds its own pictures with add().
//
// Shapes: "white", "circle", "soft_dot", "panel" (rounded, nine-slice), "button" (rounded with a
// darker lip, nine-slice), "pill" (nine-slice bar), "outline" (rounded frame line, nine-slice).
// Icons: "ball", "star", "check", "trophy", "lock", "arrow_left", "arrow_right", "arrow_up",
// "arrow_down", "rays" (a shine, fading outwards), "gear", "sound_on", "sound_off", "vibrate_on",
// "vibrate_off".
class SpriteLibrary {
public:
    // Null for an unknown name.
    static std::shared_ptr<Sprite> get(std::string_view name);
    // Makes `name` a picture of width × height pixels drawn by `draw` (nine-slice `border`: left,
    // bottom, right, top; zero for none). A later add of the same name replaces it.
    static void add(const std::string& name, int width, int height, glm::vec4 border, std::function<void(Painter&)> draw);
    // Picture frame number `number` (1 … frameCount-1), nine-slice with a transparent middle;
    // null for 0 (no frame) and out of range.
    static std::shared_ptr<Sprite> frame(int number);
    static constexpr int frameCount = 88;
    // A pointer image for the system cursor, its tip 110 pixels from the left and 5 from the top.
    static std::shared_ptr<Texture> cursorTexture(bool pressed);
};

} // namespace platform
