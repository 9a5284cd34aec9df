/*
 * Builds the missions' objects in code: a parent that carries the manager, and below it one child
 * per mission. Each child gets its save entity, its mission component and the ledger that pays it
 * from one helper; build() then adds what differs, a target or an event subscription. Last, the
 * manager's references are filled in.
 */
#include "missions/MissionObjects.h"

#include <string>

#include "economy/UpgradeCalculate.h"
#include "economy/UpgradeManager.h"
#include "missions/MissionManager.h"
#include "missions/MissionValues.h"
#include "missions/Mission_Playtime.h"
#include "missions/Mission_doUpgrades.h"
#include "missions/Mission_missionTemplate.h"
#include "persistence/SaveableEntity.h"
#include "platform/core/Scene.h"

using namespace platform;

namespace {
// M has to be a component with an upgradeCalculate field. The id must differ between calls, as
// saved records are found by it.
template <class M> M& mission(GameObject& missions, const std::string& name, const char* saveId, UpgradeCalculate& ledger) {
    GameObject& object = missions.scene().createObject(name, &missions.transform());
    object.addComponent<SaveableEntity>()->id = saveId;
    M& m = *object.addComponent<M>();
    m.upgradeCalculate = &ledger;
    return m;
}
} // namespace

MissionManager& MissionObjects::build(Scene& scene, UpgradeCalculate& ledger, UpgradeManager& upgrades) {
    GameObject& missions = scene.createObject("Missions");
    MissionManager& manager = *missions.addComponent<MissionManager>();

    auto& cubes = mission<Mission_missionTemplate>(missions, "DestroyCubes", MissionValues::destroyCubesSaveId, ledger);
    cubes.Target = MissionValues::destroyCubesTarget;
    // Same class as the cubes mission; only the object's name, the save id and the target set the
    // two apart.
    auto& levels = mission<Mission_missionTemplate>(missions, "WinLevels", MissionValues::winLevelsSaveId, ledger);
    levels.Target = MissionValues::winLevelsTarget;
    auto& bought = mission<Mission_doUpgrades>(missions, "DoUpgrades", MissionValues::doUpgradesSaveId, ledger);
    // This mission is fed straight by the event and gets no target here, while cubes and levels
    // are counted through the manager.
    upgrades.upgradeBoughtEvent.add(&bought, &Mission_doUpgrades::addTo_doUpgrades);
    auto& playtime = mission<Mission_Playtime>(missions, "Playtime", MissionValues::playtimeSaveId, ledger);
    playtime.TargetAmount = MissionValues::playtimeTargetSeconds;

    // Until these are set, countDestroyedCube() and countWonLevel() do nothing and the dump shows
    // nulls.
    manager.mission_DestroyCubes = &cubes;
    manager.mission_DoLevels = &levels;
    manager.mission_DoUpgrades = &bought;
    manager.mission_Playtime = &playtime;
    return manager;
}
