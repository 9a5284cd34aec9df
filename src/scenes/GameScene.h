#pragma once
#include "platform/core/ScenePreparation.h"

namespace platform {
class Scene;
} // namespace platform

// The game scene: the managers, the level screen's camera and canvas, and the level flow.
class GameScene {
public:
    // Scene loader: reads and checks every level template ahead of play, so a damaged one is
    // reported at start-up; the bar follows the templates read.
    static platform::ScenePreparation prepare();
    static void build(platform::Scene& scene);
};
