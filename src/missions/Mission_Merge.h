/*
 * Ties a step count to a mission level and moves both in and out of a save record; counting,
 * capture and restore run through the base class, which is given a member pointer to the record's
 * level field.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "missions/IntegerMission.h"

class RecordReader;
class RecordWriter;

// Counts merges; nothing in the game feeds it yet.
class Mission_Merge final : public IntegerMission {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "Mission_Merge.SaveData";

        std::int32_t Level_Merge_s = 1;
        std::int32_t currentAmount_s = 0;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    std::int32_t Level_Merge = 1;

    // The base is constructed before Level_Merge receives its 1, so the base constructor must not
    // read the value.
    Mission_Merge() : IntegerMission(Level_Merge) {}

    void addTo_Merge() { countOne(); }

    std::string_view saveClassName() const override { return "Mission_Merge"; }
    std::unique_ptr<SaveRecord> CaptureState() const override { return captureAs(&SaveData::Level_Merge_s); }
    bool RestoreState(const SaveRecord& state) override { return restoreFrom(state, &SaveData::Level_Merge_s); }
};
