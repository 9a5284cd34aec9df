/*
 * Advances a count by one per call and carries it, with a level of its own, through saving and
 * loading; the stepping and the copying to and from the record are done by the base class.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "missions/IntegerMission.h"

class RecordReader;
class RecordWriter;

// Counts the ball upgrades bought: every purchase of the four kinds.
class Mission_doUpgrades final : public IntegerMission {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "Mission_doUpgrades.SaveData";

        std::int32_t Level_doUpgrades_s = 1;
        std::int32_t currentAmount_s = 0;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    std::int32_t Level_doUpgrades = 1;

    Mission_doUpgrades() : IntegerMission(Level_doUpgrades) {}

    void addTo_doUpgrades() { countOne(); }

    std::string_view saveClassName() const override { return "Mission_doUpgrades"; }
    std::unique_ptr<SaveRecord> CaptureState() const override { return captureAs(&SaveData::Level_doUpgrades_s); }
    // The member pointer must be the one CaptureState uses, or the level would be restored from a
    // different field than it was saved in.
    bool RestoreState(const SaveRecord& state) override { return restoreFrom(state, &SaveData::Level_doUpgrades_s); }
};
