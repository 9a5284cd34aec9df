#pragma once
#include <glm/glm.hpp>

namespace platform {
class GameObject;
}

// Where the frame of a finished level lies, in the level root's space: flat around what the
// level leaves behind (the figure's pieces, or the picture of a painting level), a margin off it,
// and inside the field's walls. A level that nearly fills its field gets a narrower margin and a
// frame drawn thinner to match, never one that reaches over the walls.
class LevelFramePlacement {
public:
    static constexpr float scale = 4.5f;  // the frame sprite drawn this many times its size
    static constexpr float margin = 2.2f; // world units from the level to the frame's outer edge
    static constexpr float minMargin = 0.4f;
    static constexpr float lift = 0.02f;  // above the level's top, clear of it

    glm::vec3 centre{0.0f};   // at the level's top
    glm::vec2 outerSize{0.0f}; // along x and z
    float frameScale = scale;  // the frame object's scale: its sprite is outerSize / frameScale

    static LevelFramePlacement of(platform::GameObject& levelRoot);

    // The box of what the frame goes round; empty (min > max) when the level has neither.
    struct Box {
        glm::vec3 min{1e9f};
        glm::vec3 max{-1e9f};
        bool empty() const { return min.x > max.x; }
    };
    static Box levelBox(platform::GameObject& levelRoot);
};
