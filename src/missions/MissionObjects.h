#pragma once

namespace platform {
class Scene;
}
class MissionManager;
class UpgradeCalculate;
class UpgradeManager;

// Scene data of the missions: the manager and its four missions, each on a saved object of its
// own that stays active (so play time counts, and the missions are saved and restored, while the
// panel is closed), with the targets of MissionValues. Bought ball upgrades count for the
// upgrades mission. The rows on screen come from MissionsPanel.
class MissionObjects {
public:
    static MissionManager& build(platform::Scene& scene, UpgradeCalculate& ledger, UpgradeManager& upgrades);
};
