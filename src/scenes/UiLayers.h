#pragma once

// The sorting orders the game's screens draw at, back to front. A panel is a layer of its own, so
// it covers the screen it opens on whatever the order its objects were made in; only the top-most
// open panel is drawn and takes presses (see platform::Modal).
namespace UiLayers {
inline constexpr int level = 0;          // the level's HUD
inline constexpr int gallery = 5;        // the gallery's screen, over the level's
inline constexpr int panel = 100;        // panels the player opens (boosts, missions, pause, ...)
inline constexpr int framePanel = 110;   // the frame choice, opened by a win over any panel
inline constexpr int offlinePanel = 120; // the earnings claim, opened by a return over any panel
inline constexpr int loading = 200;      // loading screens, over everything
inline constexpr int fade = 210;         // the fade into a level
} // namespace UiLayers
