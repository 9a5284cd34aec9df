#pragma once

// The start of play, which the start control's purchase of the first balls triggers: the level
// being played implements it and publishes it through platform::Published.
class IGameStart {
public:
    virtual ~IGameStart() = default;
    virtual void StartGame() = 0;
};
