#pragma once

// The scene values of the missions. Every mission starts at level 1 with a counter of 0 (the
// components' own defaults).
namespace MissionValues {

// The first levels carry two cubes every other level, so six are broken by about level 6: a goal
// that is felt without being far off. Winning three levels is a few minutes of play at first.
inline constexpr int destroyCubesTarget = 6;
inline constexpr int winLevelsTarget = 3;
// Five minutes of play; its reward (13 diamonds at level 1) is the richest of the four, and the
// target stays the same at every level.
inline constexpr float playtimeTargetSeconds = 300.0f;

// Save ids of the mission objects (permanent: a saved game finds its records by them). Each
// mission has an object of its own, since two components of one class on one object would share
// one entry of the save file.
inline constexpr const char* destroyCubesSaveId = "mission-cubes-5b8e21d4";
inline constexpr const char* winLevelsSaveId = "mission-levels-a93f0c67";
inline constexpr const char* doUpgradesSaveId = "mission-upgrades-0e7d4a1b";
inline constexpr const char* playtimeSaveId = "mission-playtime-c2f6b835";

} // namespace MissionValues
