#pragma once
#include "platform/app/Dumpable.h"
#include "platform/core/GameObject.h"
#include "playfield/IMissionCounters.h"

class Mission_doUpgrades;
class Mission_missionTemplate;
class Mission_Playtime;

// The way the rest of the game reaches the four missions it feeds: cubes destroyed, levels won,
// ball upgrades bought and time played.
class MissionManager : public platform::Component, public IMissionCounters, public platform::Dumpable {
public:
    static platform::Ref<MissionManager> Instance;

    // Scene data.
    platform::Ref<Mission_doUpgrades> mission_DoUpgrades;
    platform::Ref<Mission_missionTemplate> mission_DestroyCubes;
    platform::Ref<Mission_missionTemplate> mission_DoLevels;
    platform::Ref<Mission_Playtime> mission_Playtime;

    void countDestroyedCube() override;
    void countWonLevel() override;
    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
};
