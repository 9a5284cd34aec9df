#pragma once

namespace platform {

class Engine;
class Scene;

// A scene that shows what the engine draws, until the game has screens of its own: a lit field
// of instanced voxel cubes in rainbow colours with balls and bumpers, confetti, and a UI canvas
// with panels, counters, a progress bar and buttons.
class ShowcaseScene {
public:
    // Builds into the engine's active scene and wakes it.
    static void build(Engine& engine);
    // Only the canvas (a level screen's worth of panels, counters and buttons), not woken.
    static void buildUi(Scene& scene);
};

} // namespace platform
