/*
 * Adds each frame's time to a running count until it is past the target, refreshes the progress
 * bars, and saves the count with the level.
 */
#include "missions/Mission_Playtime.h"

#include "economy/UpgradeCalculate.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "platform/core/Clock.h"
#include "platform/ui/Image.h"

void Mission_Playtime::lateUpdate() {
    // Equality still counts: at 60 of 60 one more frame's time is added, and from then on only the
    // base step runs.
    if (currentAmount <= TargetAmount) {
        currentAmount += platform::Time::deltaTime();
        updateUI();
    }
    CountedMission::lateUpdate();
}

void Mission_Playtime::updateUI() {
    CountedMission::updateUI();
    if (progressBar2) progressBar2->setFillAmount(progressFill());
}

BigValue Mission_Playtime::rewardAt(std::int32_t level) const {
    return UpgradeCalculate::calculateRequiredXp_big(level, 50, 2, 100, 0);
}

void Mission_Playtime::SaveData::encode(RecordWriter& out) const {
    out.int32("Level_PlayTime_s", Level_PlayTime_s);
    out.float32("currentAmount_s", currentAmount_s);
}

std::unique_ptr<SaveRecord> Mission_Playtime::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    data->Level_PlayTime_s = in.int32("Level_PlayTime_s", 0, UpgradeCalculate::maxSavedLevel);
    // A negative count becomes 0 and is listed as a repair.
    data->currentAmount_s = in.float32("currentAmount_s", 0.0f);
    return data;
}
