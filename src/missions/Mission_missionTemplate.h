#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "economy/BigValue.h"
#include "missions/CountedMission.h"

class RecordReader;
class RecordWriter;

// A counted goal with a fixed target from the scene data: the destroy-cubes and the win-levels
// missions. Only the reward grows with the level.
class Mission_missionTemplate final : public CountedMission<BigValue> {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "Mission_missionTemplate.SaveData";

        std::int32_t Level_mission_s = 1;
        BigValue currentAmount_s;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    std::int32_t Level_mission = 1;
    std::int32_t Target = 10; // scene data

    Mission_missionTemplate() : CountedMission(Level_mission) {}

    void addTo_mission() { countOne(); }

    std::string_view saveClassName() const override { return "Mission_missionTemplate"; }
    std::unique_ptr<SaveRecord> CaptureState() const override { return captureAs(&SaveData::Level_mission_s); }
    bool RestoreState(const SaveRecord& state) override { return restoreFrom(state, &SaveData::Level_mission_s); }

protected:
    void setTarget() override { TargetAmount = BigValue(Target); }
};
