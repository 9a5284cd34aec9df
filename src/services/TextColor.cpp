/*
 * Rounds a colour given as floats to four 8-bit channels and hands the label that result as floats
 * again, so the text shows one of 256 steps a channel.
 */
#include "services/TextColor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
std::uint8_t channel(float value) {
    // NaN clamps to 0 as well: std::clamp would pass it through.
    const float scaled = (value > 0.0f ? std::min(value, 1.0f) : 0.0f) * 255.0f;
    float whole = std::floor(scaled);
    const float rest = scaled - whole;
    // Halves go to the even neighbour: 0.5 gives 127.5, and since 127 is odd the result is 128.
    if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
    return static_cast<std::uint8_t>(whole);
}
} // namespace

glm::u8vec4 TextColor::toColor32(glm::vec4 color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void TextColor::paint(Label& text, glm::vec4 color) { text.setColor(glm::vec4(toColor32(color)) / 255.0f); }

void TextColor::start() {
    mytext = getComponent<Label>();
    if (mytext) paint(*mytext, txtColor);
}
