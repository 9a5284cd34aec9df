#include "camera/CameraBoundsFit.h"

#include <algorithm>

#include "camera/ViewFit.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {
struct Edges {
    float left = 0, right = 1, bottom = 0, top = 1;
};

// Cuts the edge the cover lies along: the one it spans most of and lies closest to.
void cut(Edges& e, glm::vec2 lo, glm::vec2 hi) {
    const glm::vec2 span = glm::clamp(hi, 0.0f, 1.0f) - glm::clamp(lo, 0.0f, 1.0f);
    if (span.x <= 0 || span.y <= 0) return; // off screen
    const float scores[4] = {span.y - lo.x, span.y - (1 - hi.x), span.x - lo.y, span.x - (1 - hi.y)};
    switch (std::max_element(scores, scores + 4) - scores) {
    case 0: e.left = std::max(e.left, hi.x); break;
    case 1: e.right = std::min(e.right, lo.x); break;
    case 2: e.bottom = std::max(e.bottom, hi.y); break;
    default: e.top = std::min(e.top, lo.y); break;
    }
}
} // namespace

Rect CameraBoundsFit::freeArea() const {
    Edges e;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (const Ref<RectTransform>& cover : covers) {
        RectTransform* r = cover.get();
        if (r == nullptr || !r->gameObject().activeInHierarchy()) continue;
        const auto corners = r->worldCorners();
        glm::vec2 lo(corners[0]), hi(corners[0]);
        for (const glm::vec3& c : corners) {
            lo = glm::min(lo, glm::vec2(c));
            hi = glm::max(hi, glm::vec2(c));
        }
        cut(e, lo / screen, hi / screen);
    }
    e.left += margin;
    e.right -= margin;
    e.bottom += margin;
    e.top -= margin;
    if (e.right - e.left < 0.1f || e.top - e.bottom < 0.1f) return {margin, margin, 1 - 2 * margin, 1 - 2 * margin};
    return {e.left, e.bottom, e.right - e.left, e.top - e.bottom};
}

void CameraBoundsFit::fit() {
    Camera* camera = getComponent<Camera>();
    if (camera == nullptr || points.empty()) return;
    const ViewFit::Lens lens{camera->fieldOfView, camera->aspect(), camera->nearClipPlane};
    OrbitCamera* rig = orbit.get();
    if (rig != nullptr && rig->Target() != nullptr) {
        const glm::quat home = rig->Target()->transform().rotation();
        rig->_distance = ViewFit::solve(points, centre, home, lens, freeArea(), false).distance;
        return;
    }
    const glm::quat rotation = transform().rotation();
    const ViewFit::Result r = ViewFit::solve(points, centre, rotation, lens, freeArea(), true);
    transform().setPosition(centre + rotation * glm::vec3(r.shift, -r.distance));
}
