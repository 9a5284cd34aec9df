#pragma once

namespace platform {
class Scene;
}

// The game's sound and the figure's effects: the sound board with the rule of every clip, the
// music loop, and the piece effects with their pool of chips.
class FeedbackScene {
public:
    static constexpr int chipCap = 96; // chips flying at once, whatever breaks
    static void build(platform::Scene& scene);
};
