#pragma once

namespace platform {
class GameObject;
class Transform;
} // namespace platform

// Scene data: over every cube of a level floats a small "+10" diamond badge, telling the player
// which blocks pay diamonds. Each badge follows its cube on the screen (UI_WorldPos) and goes
// with it; the badges of a level are replaced when the next level is built.
class CubeBadges {
public:
    // The layer the badges live in, under the screen's panels.
    static platform::Transform& buildLayer(platform::Transform& canvasRoot);
    static void badge(platform::GameObject& level, platform::Transform& layer);
};
