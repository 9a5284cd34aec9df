#pragma once

namespace platform {
class GameObject;
class Transform;
} // namespace platform

// Scene data of the settings: the gear button beside the pause control, and the panel it opens
// with one row per switch (vibration, sound), each a caption and a button whose picture shows the
// state. The switches live on the always-active managers' object, so a stored choice takes effect
// at start even while the panel stays closed. A new switch is one more row: raise switchRows and
// build it with switchRow.
class SettingsPanel {
public:
    static constexpr int switchRows = 3;

    static void build(platform::Transform& canvasRoot, platform::GameObject& managers);
};
