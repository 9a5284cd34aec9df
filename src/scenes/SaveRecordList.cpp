/*
 * Pairs the type of each saved component's record with the function that decodes it, and hands the
 * table to SaveRecordTypes. The array's size is written out: a twelfth entry needs the count
 * raised too, or the code does not compile, while a count set too high would add blank entries at
 * the end.
 */
#include "scenes/SaveRecordList.h"

#include <array>

#include "base/Stage.h"
#include "base/StageParts.h"
#include "economy/UpgradeCalculate.h"
#include "gallery/GalleryFrameManager.h"
#include "leaderboard/Leaderboard.h"
#include "missions/Mission_Eggs.h"
#include "missions/Mission_Merge.h"
#include "missions/Mission_Playtime.h"
#include "missions/Mission_Upgrade.h"
#include "missions/Mission_doUpgrades.h"
#include "missions/Mission_missionTemplate.h"

namespace {

// Every saved component's record, and nothing else.
constexpr std::array<SaveRecordTypes::Entry, 11> known{{
    {UpgradeCalculate::SaveData::type, &UpgradeCalculate::SaveData::decode},
    {Mission_missionTemplate::SaveData::type, &Mission_missionTemplate::SaveData::decode},
    {Mission_doUpgrades::SaveData::type, &Mission_doUpgrades::SaveData::decode},
    {Mission_Upgrade::SaveData::type, &Mission_Upgrade::SaveData::decode},
    {Mission_Merge::SaveData::type, &Mission_Merge::SaveData::decode},
    {Mission_Eggs::SaveData::type, &Mission_Eggs::SaveData::decode},
    {Mission_Playtime::SaveData::type, &Mission_Playtime::SaveData::decode},
    {GalleryFrameManager::SaveData::type, &GalleryFrameManager::SaveData::decode},
    {Stage::SaveData::type, &Stage::SaveData::decode},
    {StageParts::SaveData::type, &StageParts::SaveData::decode},
    {Leaderboard::SaveData::type, &Leaderboard::SaveData::decode},
}};

} // namespace

// The span only views the table, which has static storage, so callers may keep it for the whole
// run.
std::span<const SaveRecordTypes::Entry> SaveRecordList::entries() { return known; }

void SaveRecordList::install() { SaveRecordTypes::install(entries()); }
