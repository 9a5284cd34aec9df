#pragma once
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Rect.h"

// Where a perspective camera of a given rotation and lens must stand so that a set of world
// points shows inside a part of its view. The camera stands at
// centre + rotation · (shift.x, shift.y, −distance): the distance is the least that fits, the
// shift (when allowed) centres the points in the area.
class ViewFit {
public:
    struct Lens {
        float verticalFieldOfView = 60.0f; // degrees
        float aspect = 1.0f;               // width ÷ height of the view
        float nearClip = 0.3f;
    };
    struct Result {
        float distance = 0.0f;
        glm::vec2 shift{0.0f};
    };
    // `area` in fractions of the view (0 … 1 from the bottom-left). Without `allowShift` the
    // camera looks straight at `centre` and uses the largest part of `area` centred on the view.
    static Result solve(std::span<const glm::vec3> points, glm::vec3 centre, const glm::quat& rotation, const Lens& lens,
                        const platform::Rect& area, bool allowShift);
};
