/*
 * Passes game events on to the missions that count them and writes the missions' states into the
 * dump. awake() publishes the manager as IMissionCounters only if it won the shared Instance, so a
 * manager whose claim fails is not published.
 */
#include "missions/MissionManager.h"

#include "missions/Mission_Playtime.h"
#include "missions/Mission_doUpgrades.h"
#include "missions/Mission_missionTemplate.h"
#include "platform/core/Published.h"

using namespace platform;

Ref<MissionManager> MissionManager::Instance;

void MissionManager::awake() {
    if (claimInstance(Instance)) Published<IMissionCounters>::publish(*this);
}

void MissionManager::countDestroyedCube() {
    // With no mission assigned the event is simply dropped.
    if (mission_DestroyCubes) mission_DestroyCubes->addTo_mission();
}

void MissionManager::countWonLevel() {
    if (mission_DoLevels) mission_DoLevels->addTo_mission();
}

void MissionManager::dumpGlobal(nlohmann::json& root) const {
    nlohmann::json& section = root["MissionManager"];
    auto add = [&section](const char* name, const Mission* mission) {
        // An unset mission is written as null, so its key still appears in the dump.
        section[name] = mission ? mission->dumpState() : nlohmann::json();
    };
    add("mission_DoUpgrades", mission_DoUpgrades.get());
    add("mission_DestroyCubes", mission_DestroyCubes.get());
    add("mission_DoLevels", mission_DoLevels.get());
    add("mission_Playtime", mission_Playtime.get());
}
