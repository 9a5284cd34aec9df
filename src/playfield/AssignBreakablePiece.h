#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

// Turns a figure made in a modelling tool into breakable pieces: every active object below the
// figure's root becomes a piece on the piece layer, coloured from its own texture.
class AssignBreakablePiece : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> allObjs;
    std::int32_t pieceLayer = 13;

    void AssignBreakables();
};
