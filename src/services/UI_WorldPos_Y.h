#pragma once
#include "services/UI_WorldPos.h"

// UI_WorldPos for height only: the object follows the target's screen y, keeping its own x and z.
class UI_WorldPos_Y : public UI_WorldPos {
protected:
    glm::vec3 placed(glm::vec3 s, glm::vec3 own) const override { return {own.x, s.y, own.z}; }
};
