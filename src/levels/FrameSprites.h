#pragma once
#include <memory>
#include <vector>

namespace platform {
class Sprite;
}

// The pictures of frame numbers 0 … 87 (entry 0, "no frame", is empty). Reachable without a
// level, so the gallery can draw its frames when it restores at wake.
class FrameSprites {
public:
    static const std::vector<std::shared_ptr<platform::Sprite>>& all();
    // Entry `number` of a list, or none when out of range.
    static std::shared_ptr<platform::Sprite> at(const std::vector<std::shared_ptr<platform::Sprite>>& sprites, int number);
};
