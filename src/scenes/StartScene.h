#pragma once

namespace platform {
class Scene;
}

// The start scene: a loading panel and the component that hands over to the game scene.
class StartScene {
public:
    static void build(platform::Scene& scene);
};
