#pragma once

// How the ball upgrades put a ball into the field: the play field's spawner implements it and the
// scene data hands it to the upgrade manager.
class IBallSpawn {
public:
    virtual ~IBallSpawn() = default;
    virtual void spawnBall() = 0;
};
