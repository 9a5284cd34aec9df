#pragma once

namespace platform {
class GameObject;
class Transform;
} // namespace platform
class MissionManager;

// The missions on the level screen: a button under the coin counter (with a marker while a reward
// waits, and a strip that fills with the play time) opens a modal panel with one row per mission
// of the manager: its name, a bar with the counter against the target, and a reward button that
// collects. The panel starts hidden.
class MissionsPanel {
public:
    // Builds under the screen canvas's root; returns the panel's object (the dimmed screen).
    static platform::GameObject& build(platform::Transform& canvasRoot, MissionManager& missions);
};
