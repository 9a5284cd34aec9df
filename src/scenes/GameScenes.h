#pragma once

namespace platform {
class SceneManager;
}

// The scenes of the build, by build index: the start scene, then the game scene.
class GameScenes {
public:
    static void registerAll(platform::SceneManager& scenes);
};
