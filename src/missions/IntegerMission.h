#pragma once
#include <cstdint>

#include "missions/CountedMission.h"

// The members that count whole events: their target is the level + 5 (6 at level 1).
class IntegerMission : public CountedMission<std::int32_t> {
protected:
    using CountedMission::CountedMission;

    void setTarget() override { TargetAmount = level_ + 5; }
};
