/*
 * Converts a mission's level and count to named record fields and back, with both names spelled
 * alike on each side.
 */
#include "missions/Mission_doUpgrades.h"

#include "economy/UpgradeCalculate.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"

void Mission_doUpgrades::SaveData::encode(RecordWriter& out) const {
    out.int32("Level_doUpgrades_s", Level_doUpgrades_s);
    out.int32("currentAmount_s", currentAmount_s);
}

std::unique_ptr<SaveRecord> Mission_doUpgrades::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    data->Level_doUpgrades_s = in.int32("Level_doUpgrades_s", 0, UpgradeCalculate::maxSavedLevel);
    // No range is given, so any 32-bit count is kept, negative ones included.
    data->currentAmount_s = in.int32("currentAmount_s", 0);
    return data;
}
