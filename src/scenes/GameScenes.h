#pragma once

namespace platform {
class SceneManager;
}

// The scenes of the build, by build index: the start scene, then the game scene. Registering them
// also hands the save store its list of record types.
class GameScenes {
public:
    static void registerAll(platform::SceneManager& scenes);
};
