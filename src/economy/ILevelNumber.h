#pragma once

// The player-facing number of the level being played, which the cube health follows: the level
// cycle implements it (and publishes it through platform::Published) above the economy.
class ILevelNumber {
public:
    virtual ~ILevelNumber() = default;
    virtual int currentLevelNumber() const = 0;
};
