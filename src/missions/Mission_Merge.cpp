/*
 * Writes the level and counter of a Mission_Merge record and reads them back under the same two
 * keys, which therefore have to stay in step.
 */
#include "missions/Mission_Merge.h"

#include "economy/UpgradeCalculate.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"

void Mission_Merge::SaveData::encode(RecordWriter& out) const {
    out.int32("Level_Merge_s", Level_Merge_s);
    out.int32("currentAmount_s", currentAmount_s);
}

std::unique_ptr<SaveRecord> Mission_Merge::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    data->Level_Merge_s = in.int32("Level_Merge_s", 0, UpgradeCalculate::maxSavedLevel);
    // No upper bound is passed, unlike for the level: the counter may run past its target.
    data->currentAmount_s = in.int32("currentAmount_s", 0);
    return data;
}
