/*
 * Stores a mission's level and its large-number count; the target is not part of the record.
 */
#include "missions/Mission_missionTemplate.h"

#include "economy/UpgradeCalculate.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"

void Mission_missionTemplate::SaveData::encode(RecordWriter& out) const {
    out.int32("Level_mission_s", Level_mission_s);
    out.amount("currentAmount_s", currentAmount_s);
}

std::unique_ptr<SaveRecord> Mission_missionTemplate::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    data->Level_mission_s = in.int32("Level_mission_s", 0, UpgradeCalculate::maxSavedLevel);
    // Unlike the level, a negative count is not clamped: it makes the whole record a problem.
    data->currentAmount_s = in.amount<BigValue>("currentAmount_s");
    return data;
}
