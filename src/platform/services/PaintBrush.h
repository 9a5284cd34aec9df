#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace platform {

// Paints every paintable texture its object passes over: a disc of `radius` world units around
// the object's position, drawn along the way it travelled since the last frame so that fast
// objects leave unbroken strokes. Live brushes are listed for the surfaces to find.
class PaintBrush final : public Component {
public:
    float radius = 0.5f;
    glm::vec4 color{1.0f};

    // Where the brush was last frame: surfaces paint from there to its position in their update,
    // and the brush moves it on after all updates. None on the first frame after it is enabled,
    // so a brush put somewhere else by its pool starts a new stroke.
    std::optional<glm::vec3> lastPoint;

    static std::vector<PaintBrush*> live();

protected:
    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;
};

} // namespace platform
