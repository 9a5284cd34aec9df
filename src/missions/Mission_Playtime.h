#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "missions/CountedMission.h"

class RecordReader;
class RecordWriter;

// Counts the seconds played (scaled game time, while this component is active) up to a target
// from the scene data. The counter stops once it has passed the target, so it ends at most one
// frame above it.
class Mission_Playtime final : public CountedMission<float> {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "Mission_Playtime.SaveData";

        std::int32_t Level_PlayTime_s = 1;
        float currentAmount_s = 0.0f;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    std::int32_t Level_PlayTime = 1;
    platform::Ref<platform::Image> progressBar2; // a second bar, filled like progressBar

    Mission_Playtime() : CountedMission(Level_PlayTime) {}

    void updateUI() override;

    std::string_view saveClassName() const override { return "Mission_Playtime"; }
    std::unique_ptr<SaveRecord> CaptureState() const override { return captureAs(&SaveData::Level_PlayTime_s); }
    bool RestoreState(const SaveRecord& state) override { return restoreFrom(state, &SaveData::Level_PlayTime_s); }

protected:
    void lateUpdate() override;
    // The target (TargetAmount, seconds) is scene data and the same at every level.
    void setTarget() override {}
    BigValue rewardAt(std::int32_t level) const override;
};
