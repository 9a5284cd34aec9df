/*
 * Declares a mission that counts in BigValue, together with its save record. The level lives in
 * the mission's own field and is lent to the base by reference, so collecting and restoring change
 * that field directly. Capture and restore hand the shared helpers a pointer to the record's level
 * field.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "economy/BigValue.h"
#include "missions/CountedMission.h"

class RecordReader;
class RecordWriter;

// Counts eggs; nothing in the game feeds it yet. Its target follows the cost curve (4000, 2, 10, 0)
// at its level: 1072 at level 1, 2221 at level 2.
class Mission_Eggs final : public CountedMission<BigValue> {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "Mission_Eggs.SaveData";

        std::int32_t Level_Eggs_s = 1;
        BigValue currentAmount_s;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    std::int32_t Level_Eggs = 1;

    // The base is constructed before Level_Eggs receives its 1; that works because the constructor
    // only binds the reference and does not read it.
    Mission_Eggs() : CountedMission(Level_Eggs) {}

    void addTo_Eggs() { countOne(); }

    std::string_view saveClassName() const override { return "Mission_Eggs"; }
    std::unique_ptr<SaveRecord> CaptureState() const override { return captureAs(&SaveData::Level_Eggs_s); }
    // A record of another type gives false and changes nothing.
    bool RestoreState(const SaveRecord& state) override { return restoreFrom(state, &SaveData::Level_Eggs_s); }

protected:
    void setTarget() override;
};
