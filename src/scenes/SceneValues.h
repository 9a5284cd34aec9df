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

// Economy: what a new game starts with, and the ball upgrades. A first ball costs 10 coins: the
// start buys a few balls and a first power level at once, so the figure cracks in the first seconds.
inline constexpr int startingCoins = 100;
inline constexpr int startingDiamonds = 5;
inline constexpr float minBallSpeed = 6.0f;  // at speed level 0; level 1 flies at 6.4
inline constexpr float speedToAdd = 0.4f;    // per speed level
inline constexpr int maxLevel_ballAmount = 30;
inline constexpr int maxLevel_Speed = 40;    // 22 units a second: still readable on a phone
inline constexpr int maxLevel_Size = 10;
// Coins a minute away, before the offline multiplier, by the level the player has reached
// (OfflinePace): {level, coins}, geometric in between and on beyond the last at the last step's
// rate. Two hours away pay about what ten to fifteen minutes of play earn on that level, as the
// greedy autoplayer measures it (tools/balance.py).
struct OfflineKnot {
    int level;
    double perMinute;
};
inline constexpr OfflineKnot offlinePace[] = {{1, 60},     {2, 60},     {3, 84},     {4, 180},    {8, 230},
                                              {9, 280},    {10, 450},   {12, 6.0e3}, {14, 3.0e4}, {16, 1.9e5},
                                              {20, 1.4e6}, {30, 3.0e8}, {40, 1.0e10}, {50, 1.2e11}};
inline constexpr int offlineBasePerMin = 60; // level 1's
inline constexpr float tapSpeedDuration = 1.2f;
inline constexpr float speedTapMultiply = 1.6f;

// In the band between the figure and the near wall on every level (the templates keep a band of
// at least 4 around the figure, so no figure reaches past z = -8.1): a ball started inside the
// figure would be caught among its pieces.
inline constexpr glm::vec3 ballSpawnPosition{0.0f, 0.0f, -8.6f};
// Just inside the near wall of the smallest field: the tap hint keeps to this height on screen.
inline constexpr glm::vec3 tapHintAnchor{0.0f, 0.0f, -8.6f};

// Save ids of the scene's saved objects (permanent: a saved game finds its records by them).
inline constexpr const char* managersSaveId = "managers-3f1c9a52";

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
// Balls fly in the plane y = 0 (the plane their out-of-field reset returns them to), so the floor
// lies a ball's radius below it.
inline constexpr float floorY = -0.5f;
inline constexpr float wallHeight = 1.2f;
inline constexpr float wallThickness = 0.5f;
// What a ball meets of a wall reaches much further out than the wall one sees: a ball pressed
// into a wall by the crowd behind it is pushed back out through the nearest face, and with a
// body this deep that is always the inner one.
inline constexpr float wallBodyThickness = 5.0f;
// Two walls at a right angle send a ball back the way it came, so a ball the crowd drives into a
// corner is driven in again and again: every corner of the field is cut across, this far along
// each wall (a corner cube covers the cut; tools/make_level_templates.py keeps bumpers clear of it).
inline constexpr float fieldCornerCut = 1.0f;

} // namespace SceneValues
