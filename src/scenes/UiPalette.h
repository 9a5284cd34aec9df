#pragma once
#include <glm/glm.hpp>

// The colours every screen of the game is drawn in.
namespace UiPalette {
inline constexpr glm::vec4 white{1, 1, 1, 1};
inline constexpr glm::vec4 faint{1, 1, 1, 0.7f};
inline constexpr glm::vec4 shade{0, 0, 0, 0.28f};
inline constexpr glm::vec4 gold{1.0f, 0.80f, 0.22f, 1};
inline constexpr glm::vec4 green{0.30f, 0.80f, 0.45f, 1};
inline constexpr glm::vec4 blue{0.28f, 0.55f, 0.95f, 1};
inline constexpr glm::vec4 red{0.93f, 0.30f, 0.33f, 1};
inline constexpr glm::vec4 purple{0.62f, 0.42f, 0.92f, 1};
inline constexpr glm::vec4 panel{0.20f, 0.18f, 0.33f, 0.97f};
inline constexpr glm::vec4 dim{0, 0, 0, 0.55f};
} // namespace UiPalette
