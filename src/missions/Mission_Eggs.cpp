/*
 * Derives the target of Mission_Eggs from its level, and writes and reads its saved level and
 * counter.
 */
#include "missions/Mission_Eggs.h"

#include "economy/UpgradeCalculate.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"

void Mission_Eggs::setTarget() { TargetAmount = UpgradeCalculate::calculateRequiredXp_big(Level_Eggs, 4000, 2, 10, 0); }

void Mission_Eggs::SaveData::encode(RecordWriter& out) const {
    // decode() looks the values up by these same keys, so a key has to change in both places or in
    // neither.
    out.int32("Level_Eggs_s", Level_Eggs_s);
    out.amount("currentAmount_s", currentAmount_s);
}

std::unique_ptr<SaveRecord> Mission_Eggs::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    data->Level_Eggs_s = in.int32("Level_Eggs_s", 0, UpgradeCalculate::maxSavedLevel);
    data->currentAmount_s = in.amount<BigValue>("currentAmount_s");
    return data;
}
