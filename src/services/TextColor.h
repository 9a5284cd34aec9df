#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Label;
}

// Paints the text on its own object in a colour of the scene data when it starts.
class TextColor : public platform::Component {
public:
    platform::Ref<platform::Label> mytext; // fetched at start
    glm::vec4 txtColor{1.0f};

    // A colour as text faces store it, 8 bits a channel: each channel clamped to 0 … 1, times 255,
    // to the nearest whole number with halves to the even neighbour.
    static glm::u8vec4 toColor32(glm::vec4 color);
    // Sets the face colour of `text` to `color` through its 8-bit form.
    static void paint(platform::Label& text, glm::vec4 color);

protected:
    void start() override;
};
