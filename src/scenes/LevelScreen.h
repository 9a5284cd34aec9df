#pragma once

namespace platform {
class Scene;
}
class GameManager;
class OfflineRewards;
class TapControll;
class UpgradeCalculate;
class UpgradeManager;

// The level screen's canvas: the level number and the counters at the top, the four upgrade
// buttons at the bottom, the start control, the tap area and hint, the boosts panel and the
// offline claim panel, wired to the managers that fill them.
class LevelScreen {
public:
    struct Managers {
        GameManager& game;
        UpgradeCalculate& ledger;
        UpgradeManager& upgrades;
        TapControll& tap;
        OfflineRewards& offline;
    };
    static void build(platform::Scene& scene, const Managers& managers);
};
