#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Lines drawn for one frame in the world, over everything each camera draws: for looking at
// rays and bounds while developing. Lines asked for during a frame are drawn by that frame's
// render and then forgotten.
class DebugLines {
public:
    struct Line {
        glm::vec3 from, to;
        glm::vec4 color;
    };
    static void drawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color = {1, 1, 1, 1});
    static const std::vector<Line>& lines();
    // Renderer side, after drawing a frame.
    static void clear();
};

} // namespace platform
