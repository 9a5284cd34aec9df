#pragma once
#include "scenes/LevelOutcomeScene.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class Scene;
} // namespace platform
class BallSpawner;
class GameManager;
class MissionManager;
class OfflineRewards;
class PoolManager;
class TapControll;
class UpgradeCalculate;
class UpgradeManager;

// The level screen's canvas: the level number and the counters at the top, the four upgrade
// buttons at the bottom, the start control, the tap area and hint, the boosts panel and the
// offline claim panel and the layer the reward effects fly in, wired to the managers that fill them.
class LevelScreen {
public:
    struct Managers {
        GameManager& game;
        UpgradeCalculate& ledger;
        UpgradeManager& upgrades;
        TapControll& tap;
        OfflineRewards& offline;
        MissionManager& missions;
        platform::Camera& camera;
        BallSpawner& ballSpawner;
    };
    // What the level builds need of the screen.
    struct Built {
        LevelOutcomeScene::Screen outcome;
        platform::Ref<platform::GameObject> upgradePanel;
        platform::Ref<platform::Transform> canvas;
        platform::Ref<platform::Transform> cubeBadges;
        platform::Ref<PoolManager> effects;
    };
    static Built build(platform::Scene& scene, const Managers& managers);
};
