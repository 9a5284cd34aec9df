#pragma once

class BaseManager;
class UpgradeCalculate;
namespace platform {
class GameObject;
class Scene;
class Transform;
} // namespace platform

// The base beside the level: the row of islands from "Base/Island 1" … (their land, parts and
// looks drawn from voxels), the base camera with its drag and snap, the islands' world canvas,
// the base's screen UI, the shared look and confirm buttons, the loading screen, and the "BASE"
// button on the level's canvas (with its alert marker) that leads there. Both sides stay in the
// one game scene: the level keeps playing while the base is shown.
class BaseScene {
public:
    static constexpr const char* islandsPath = "Base/Island ";
    static constexpr int islandCount = 8;
    // Far to the side of the play field, beyond the level camera's far plane.
    static constexpr float rootX = 2000.0f;

    struct Level {
        platform::GameObject& camera;  // the level's camera object
        platform::Transform& canvas;   // the level's screen canvas
        UpgradeCalculate& ledger;
    };
    static BaseManager& build(platform::Scene& scene, const Level& level);
};
