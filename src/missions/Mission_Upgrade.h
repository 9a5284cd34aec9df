/*
 * Couples a whole-number count with its own level and makes both saveable; the derived class
 * supplies the level, the record type and the class name, and leaves counting, capture and restore
 * to the base.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "missions/IntegerMission.h"

class RecordReader;
class RecordWriter;

// Counts upgrades of another kind; nothing in the game feeds it yet.
class Mission_Upgrade final : public IntegerMission {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "Mission_Upgrade.SaveData";

        std::int32_t Level_Upgrade_s = 1;
        std::int32_t currentAmount_s = 0;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    std::int32_t Level_Upgrade = 1;

    // Only the place of Level_Upgrade may be used by the base constructor, since its initial 1 is
    // stored afterwards.
    Mission_Upgrade() : IntegerMission(Level_Upgrade) {}

    void addTo_Upgrade() { countOne(); }

    std::string_view saveClassName() const override { return "Mission_Upgrade"; }
    std::unique_ptr<SaveRecord> CaptureState() const override { return captureAs(&SaveData::Level_Upgrade_s); }
    bool RestoreState(const SaveRecord& state) override { return restoreFrom(state, &SaveData::Level_Upgrade_s); }
};
