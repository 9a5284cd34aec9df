#pragma once
#include <any>

namespace platform {
class AsyncOperation;
class Scene;
} // namespace platform

// The game scene: the managers, the level screen's camera and canvas, and the level flow.
class GameScene {
public:
    // Loader thread: reads and checks every level template ahead of play, so a damaged one is
    // reported at start-up; the bar follows the templates read.
    static std::any prepare(platform::AsyncOperation& loading);
    static void build(platform::Scene& scene);
};
