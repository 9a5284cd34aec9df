#include "scenes/LevelFramePlacement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneValues.h"

using namespace platform;

namespace {
void include(LevelFramePlacement::Box& box, glm::vec3 centre, glm::vec3 size) {
    box.min = glm::min(box.min, centre - size * 0.5f);
    box.max = glm::max(box.max, centre + size * 0.5f);
}

// The field inside its walls, centred on the level root (its floor reaches under the walls).
glm::vec2 fieldInside(GameObject& levelRoot) {
    Transform* floor = levelRoot.transform().find("Field/Floor");
    if (floor == nullptr) return glm::vec2(1e9f);
    const glm::vec3 s = floor->localScale();
    return glm::vec2(s.x, s.z) - 2.0f * SceneValues::wallThickness;
}
} // namespace

LevelFramePlacement::Box LevelFramePlacement::levelBox(GameObject& levelRoot) {
    Box box;
    // Only the drawn pieces: the figure's support spans its whole grid, empty cells included.
    if (Transform* figure = levelRoot.transform().find("Figure"))
        for (Transform* piece : figure->children())
            if (piece->gameObject().getComponent<MeshRenderer>())
                include(box, figure->localPosition() + piece->localPosition(), piece->localScale());
    if (Transform* painting = levelRoot.transform().find("Painting")) {
        const glm::vec3 s = painting->localScale();
        include(box, painting->localPosition(), {s.x, 0.0f, s.z});
    }
    return box;
}

LevelFramePlacement LevelFramePlacement::of(GameObject& levelRoot) {
    LevelFramePlacement p;
    Box box = levelBox(levelRoot);
    if (box.empty()) box.min = box.max = glm::vec3(0.0f);
    const glm::vec2 inside{box.max.x - box.min.x, box.max.z - box.min.z};
    const glm::vec2 field = fieldInside(levelRoot);
    const glm::vec2 room = (field - inside) * 0.5f;
    const float m = std::clamp(std::min(room.x, room.y), minMargin, margin);
    p.outerSize = glm::min(inside + 2.0f * m, glm::max(field, inside));
    p.frameScale = scale * m / margin;
    // Centred on the level, moved in where that would put an edge over a wall.
    const glm::vec2 half = glm::max((field - p.outerSize) * 0.5f, glm::vec2(0.0f));
    const glm::vec2 middle{(box.min.x + box.max.x) * 0.5f, (box.min.z + box.max.z) * 0.5f};
    p.centre = {std::clamp(middle.x, -half.x, half.x), box.max.y + lift, std::clamp(middle.y, -half.y, half.y)};
    return p;
}
