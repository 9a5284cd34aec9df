#pragma once

// Every key the game's own code keeps in the preference store (the SDK stand-ins keep their own).
//
// | key               | type                       | absent means          | owner               |
// |-------------------|----------------------------|-----------------------|---------------------|
// | "currentLevel"    | integer                    | level 1               | level flow          |
// | "levelPathNumber" | integer, 1 … 50            | template 1            | level flow          |
// | "Last_Login"      | text: whole seconds of     | no offline earnings   | offline earnings    |
// |                   | local time, plain decimal  |                       |                     |
// | "hapticSettings"  | integer: 1 off, 0 on       | 0: haptics on         | haptics switch      |
// | "soundSettings"   | integer: 1 off, 0 on       | 0: sound on           | sound switch        |
// | "musicSettings"   | integer: 1 off, 0 on       | 0: music on           | music switch        |
// | "tutorialStep"    | integer: steps done, 0 … 3 | 0: tutorial to come   | first-time tutorial |
//
// "Last_Login" is written when the game loses focus and when it quits, and read when the offline
// component starts and when the game regains focus. Its decimal form reads the same in every
// locale; a value that does not parse pays nothing and is replaced at the next exit.
namespace PreferenceKeys {
inline constexpr const char* currentLevel = "currentLevel";
inline constexpr const char* levelPathNumber = "levelPathNumber";
inline constexpr const char* lastLogin = "Last_Login";
inline constexpr const char* hapticSettings = "hapticSettings";
inline constexpr const char* soundSettings = "soundSettings";
inline constexpr const char* musicSettings = "musicSettings";
inline constexpr const char* tutorialStep = "tutorialStep";
} // namespace PreferenceKeys
