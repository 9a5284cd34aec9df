#pragma once
#include <glm/glm.hpp>

// The values the scene data gives the game's components, in one place so that tuning the game
// means editing this file.
namespace SceneValues {

// Build indices.
inline constexpr int startScene = 0;
inline constexpr int gameScene = 1;

// Level flow.
inline constexpr int maxLevelNumber = 50;
inline constexpr float nextLevelLoadDelay = 1.0f; // seconds between a win or a loss and the rebuild

// The play field's camera: above the field, looking down with a slight tilt towards the far edge.
inline constexpr glm::vec3 cameraPosition{0.0f, 34.0f, -7.0f};
inline constexpr glm::vec3 cameraAngles{78.0f, 0.0f, 0.0f};
inline constexpr float cameraFieldOfView = 60.0f;
inline constexpr glm::vec4 backgroundColor{0.13f, 0.11f, 0.22f, 1.0f};
inline constexpr glm::vec3 sunAngles{55.0f, -30.0f, 0.0f};

// The level's look.
inline constexpr glm::vec4 floorColor{0.93f, 0.90f, 0.85f, 1.0f};
inline constexpr glm::vec4 wallColor{0.36f, 0.33f, 0.52f, 1.0f};
inline constexpr glm::vec4 bumperColor{0.98f, 0.78f, 0.20f, 1.0f};
inline constexpr float wallHeight = 1.2f;
inline constexpr float wallThickness = 0.5f;

} // namespace SceneValues
