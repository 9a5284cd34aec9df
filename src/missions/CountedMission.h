#pragma once
#include <memory>

#include "missions/Mission.h"
#include "missions/MissionCounter.h"

// A mission whose counter and target are of type Counter: a whole count, an amount, or seconds of
// play (see MissionCounter for how each reads).
template <class Counter>
class CountedMission : public Mission {
public:
    Counter currentAmount{};
    Counter TargetAmount{};

    bool targetReached() const override { return currentAmount >= TargetAmount; }

protected:
    using Mission::Mission;

    // What every add operation does: one more, refreshed at once. The counter runs on past the
    // target; collecting clears it.
    void countOne() {
        currentAmount = currentAmount + Counter(1);
        updateUI();
    }

    void clearCounter() override { currentAmount = Counter{}; }
    std::string progressValueText() const override { return MissionCounter::progressText(currentAmount); }
    std::string targetValueText() const override { return MissionCounter::targetText(TargetAmount); }
    float progressFill() const override { return MissionCounter::fill(currentAmount, TargetAmount); }

    // Every member's record holds its level, under the member's own field name, then the counter.
    template <class Record> std::unique_ptr<SaveRecord> captureAs(std::int32_t Record::*levelField) const {
        auto data = std::make_unique<Record>();
        (*data).*levelField = level_;
        data->currentAmount_s = currentAmount;
        return data;
    }
    template <class Record> bool restoreFrom(const SaveRecord& state, std::int32_t Record::*levelField) {
        const auto* data = dynamic_cast<const Record*>(&state);
        if (data == nullptr) return false;
        level_ = (*data).*levelField;
        currentAmount = data->currentAmount_s;
        getStatValues();
        return true;
    }
};
