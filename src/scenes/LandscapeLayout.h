#pragma once

namespace platform {
class Transform;
}

// The level screen on a landscape window: the upgrade cards move from the bottom band into a
// column on the right, two by two, the fail stamp follows the field to the left,
// and the frame choice opens beside the picture instead of over it. Portrait windows keep the
// layout the screen was built with.
class LandscapeLayout {
public:
    static void build(platform::Transform& levelCanvasRoot);
};
