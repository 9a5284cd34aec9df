/*
 * Each late update records where the covers stand, flattens what the fit reads into a list of
 * floats, and searches for a placement only when that list differs from the last one. The search
 * cuts the screen past one cover after another, solving the view once for each usable cut, then
 * solves once more for the area left. The result is applied every frame, to the rig's distance or
 * to the camera's position. The covers' bounds must be stored before the list is written, because
 * the list reads them by index.
 */
#include "camera/CameraBoundsFit.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {
struct Edges {
    float left = 0, right = 1, bottom = 0, top = 1;

    // Takes the margin off all four sides: at 0.03 the whole screen becomes a rectangle at (0.03,
    // 0.03), 0.94 wide and 0.94 high.
    Rect rect(float margin) const {
        return {left + margin, bottom + margin, right - left - 2 * margin, top - bottom - 2 * margin};
    }
    // Measured before the margin comes off; a strip a fifth of the screen or thinner is not worth
    // fitting into.
    bool usable() const { return right - left > 0.2f && top - bottom > 0.2f; }
};

// The four ways to clear a cover: cut the left, right, bottom or top edge past it.
std::array<Edges, 4> cuts(const Edges& e, glm::vec2 lo, glm::vec2 hi) {
    Edges l = e, r = e, b = e, t = e;
    // max and min let a cut only shrink the area, so room taken by earlier covers is never handed
    // back.
    l.left = std::max(e.left, hi.x);
    r.right = std::min(e.right, lo.x);
    b.bottom = std::max(e.bottom, hi.y);
    t.top = std::min(e.top, lo.y);
    return {l, r, b, t};
}
} // namespace

ViewFit::Result CameraBoundsFit::solveFor(const Rect& area) const {
    const Camera* camera = getComponent<Camera>();
    const ViewFit::Lens lens{camera->fieldOfView, camera->aspect(), camera->nearClipPlane};
    OrbitCamera* rig = orbit.get();
    const bool orbiting = rig != nullptr && rig->Target() != nullptr;
    // The target's rotation stands in for the camera's own, which changes while the rig is
    // turning.
    const glm::quat rotation = orbiting ? rig->Target()->transform().rotation() : transform().rotation();
    // A rig keeps its target in the middle of the view, so sideways shift is allowed only without
    // one.
    return ViewFit::solve(points, centre, rotation, lens, area, !orbiting);
}

Rect CameraBoundsFit::freeArea() const {
    // Covers are handled in list order and each choice builds on the ones before, so a different
    // order can give a different area.
    Edges free;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (std::size_t i = 0; i < covers.size(); ++i) {
        if (!covers[i]) continue;
        const Rect box = coverBounds(i);
        // Pixels become fractions: on a screen 1000 high, a full-width bar from 900 to 1000 gives
        // lo.y 0.9 and hi.y 1. Only the top cut, ending at 0.9, is then usable, as the other three
        // leave nothing.
        const glm::vec2 lo = glm::vec2(box.x, box.y) / screen;
        const glm::vec2 hi = box.max() / screen;
        if (hi.x <= free.left || hi.y <= free.bottom || lo.x >= free.right || lo.y >= free.top) continue; // clear already
        // The cut that leaves the points the most room: the one the camera needs least distance for.
        float best = std::numeric_limits<float>::max();
        // Stays as it is when no cut is usable, so a cover over nearly everything is ignored.
        Edges chosen = free;
        for (const Edges& option : cuts(free, lo, hi)) {
            if (!option.usable()) continue;
            const float distance = solveFor(option.rect(margin)).distance;
            // On equal distances the earlier cut wins, in the order left, right, bottom, top.
            if (distance < best) {
                best = distance;
                chosen = option;
            }
        }
        free = chosen;
    }
    return free.rect(margin);
}

void CameraBoundsFit::writeInputs(std::vector<float>& out) const {
    out.clear();
    const Camera* camera = getComponent<Camera>();
    const OrbitCamera* rig = orbit.get();
    const bool orbiting = rig != nullptr && rig->Target() != nullptr;
    const glm::quat rotation = orbiting ? rig->Target()->transform().rotation() : transform().rotation();
    // Whatever solveFor or freeArea comes to depend on must be listed here too, or a change in it
    // would leave the old result standing.
    const float head[] = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), orbiting ? 1.0f : 0.0f,
                          camera->fieldOfView, camera->aspect(), camera->nearClipPlane, margin,
                          rotation.w, rotation.x, rotation.y, rotation.z, centre.x, centre.y, centre.z};
    out.insert(out.end(), std::begin(head), std::end(head));
    for (const glm::vec3& p : points) out.insert(out.end(), {p.x, p.y, p.z});
    // Right after keepStillBounds, each cover's bounds as the fit counts them are the ones kept.
    for (std::size_t i = 0; i < covers.size(); ++i) {
        // Needs one stored entry per cover, so keepStillBounds has to run first.
        const Rect& box = still_[i];
        out.insert(out.end(), {covers[i] ? 1.0f : 0.0f, box.x, box.y, box.width, box.height});
    }
}

// A cover with no stored bounds yet counts where it is now, even in the middle of a tween.
Rect CameraBoundsFit::coverBounds(std::size_t i) const {
    const RectTransform* r = covers[i].get();
    if (r == nullptr) return {};
    const Rect now = r->worldBounds();
    // Only a cover that moved is asked about its tweens.
    if (i < still_.size() && now != still_[i] && Engine::current()->tweens().isTweening(&r->transform())) return still_[i];
    return now;
}

void CameraBoundsFit::keepStillBounds() {
    still_.resize(covers.size());
    // coverBounds reads the old entry before it is overwritten, which is how a tweened cover
    // carries its last still position from frame to frame.
    for (std::size_t i = 0; i < covers.size(); ++i) still_[i] = coverBounds(i);
}

void CameraBoundsFit::fit() {
    // writeInputs and solveFor use the camera without checking it, so this test has to come first.
    if (getComponent<Camera>() == nullptr || points.empty()) return;
    keepStillBounds();
    writeInputs(inputs_);
    if (inputs_ != lastInputs_) {
        last_ = solveFor(freeArea());
        // Swapping keeps both buffers' storage for reuse; the old list left in inputs_ is cleared
        // by the next writeInputs.
        lastInputs_.swap(inputs_);
    }
    const ViewFit::Result r = last_;
    if (OrbitCamera* rig = orbit.get(); rig != nullptr && rig->Target() != nullptr) {
        // The rig reads this distance in its own late update and places the camera itself.
        rig->_distance = r.distance;
        return;
    }
    const glm::quat rotation = transform().rotation();
    // The offset is in the camera's own axes with forward along +z: unrotated, with no shift and a
    // distance of 10, the camera stands at the centre minus 10 in z.
    transform().setPosition(centre + rotation * glm::vec3(r.shift, -r.distance));
}

Rect CameraBoundsFit::pointsOnScreen() const {
    const Camera* camera = getComponent<Camera>();
    if (camera == nullptr || points.empty()) return {};
    const Camera::ScreenProjection projection = camera->screenProjection();
    // The controls kept on the field ask every frame; the answer changes only with the camera.
    OnScreen& last = onScreen_;
    if (last.known && last.projection.view == projection.view && last.projection.projection == projection.projection &&
        last.projection.pixels == projection.pixels && last.points == points)
        return last.rect;
    // Starting from the opposite extremes makes the first point set both corners.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : points) {
        const glm::vec2 s(projection.screen(p));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    last.known = true;
    last.projection = projection;
    last.points = points; // keeps its room: no allocation once the points are known
    last.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return last.rect;
}
