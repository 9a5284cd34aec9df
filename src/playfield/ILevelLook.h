#pragma once
#include <memory>

namespace platform {
class Material;
}
class RandomGradient;

// What the pieces take from the level being played: its piece material and the one gradient all
// its pieces share. The level implements it and publishes it through platform::Published.
class ILevelLook {
public:
    virtual ~ILevelLook() = default;
    virtual std::shared_ptr<platform::Material> pieceMaterial() const = 0; // null: keep their own
    virtual RandomGradient* levelGradient() const = 0;                      // null: keep their own
};
