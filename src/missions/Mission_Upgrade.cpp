/*
 * Writes and reads the level and count of one mission under matching field names.
 */
#include "missions/Mission_Upgrade.h"

#include "economy/UpgradeCalculate.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"

void Mission_Upgrade::SaveData::encode(RecordWriter& out) const {
    out.int32("Level_Upgrade_s", Level_Upgrade_s);
    out.int32("currentAmount_s", currentAmount_s);
}

std::unique_ptr<SaveRecord> Mission_Upgrade::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    // A level outside 0 … maxSavedLevel is clamped and listed as a repair, not refused.
    data->Level_Upgrade_s = in.int32("Level_Upgrade_s", 0, UpgradeCalculate::maxSavedLevel);
    data->currentAmount_s = in.int32("currentAmount_s", 0);
    return data;
}
