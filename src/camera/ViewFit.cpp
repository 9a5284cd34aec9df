#include "camera/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
constexpr int kSteps = 48;         // halvings of the distance interval: far below a pixel
constexpr float kFarthest = 1.0e4f;

// One axis of the fit: the points' offsets `side` (across) and `depth` (along the view), the
// area's span [low, high] in normalised device units and the lens's tangent on that axis.
struct Axis {
    std::vector<float> side, depth;
    float low = 0, high = 0, tangent = 0;

    // The shifts that fit at `distance` form the interval [from, to] (empty when from > to).
    void shifts(float distance, float& from, float& to) const {
        from = -std::numeric_limits<float>::max();
        to = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < side.size(); ++i) {
            const float reach = tangent * (depth[i] + distance);
            from = std::max(from, side[i] - high * reach);
            to = std::min(to, side[i] - low * reach);
        }
    }
    bool fits(float distance, bool allowShift) const {
        float from, to;
        shifts(distance, from, to);
        return allowShift ? from <= to : from <= 0.0f && 0.0f <= to;
    }
    float centredShift(float distance) const {
        float from, to;
        shifts(distance, from, to);
        return 0.5f * (from + to);
    }
};

// The least distance in [nearest, kFarthest] that fits, by bisection: fitting only gets easier
// as the camera backs away.
float leastDistance(const Axis& axis, float nearest, bool allowShift) {
    float lo = nearest, hi = kFarthest;
    if (!axis.fits(hi, allowShift)) return hi;
    if (axis.fits(lo, allowShift)) return lo;
    for (int i = 0; i < kSteps; ++i) {
        const float mid = 0.5f * (lo + hi);
        (axis.fits(mid, allowShift) ? hi : lo) = mid;
    }
    return hi;
}
} // namespace

ViewFit::Result ViewFit::solve(std::span<const glm::vec3> points, glm::vec3 centre, const glm::quat& rotation,
                               const Lens& lens, const platform::Rect& area, bool allowShift) {
    if (points.empty()) return {};
    const float ty = std::tan(glm::radians(lens.verticalFieldOfView) * 0.5f);
    // The offsets live in storage kept between calls: a fit allocates nothing once it has run.
    static thread_local Axis x, y;
    for (Axis* a : {&x, &y}) {
        a->side.clear();
        a->depth.clear();
    }
    x.low = area.x * 2 - 1;
    x.high = (area.x + area.width) * 2 - 1;
    x.tangent = ty * lens.aspect;
    y.low = area.y * 2 - 1;
    y.high = (area.y + area.height) * 2 - 1;
    y.tangent = ty;
    const glm::quat toView = glm::inverse(rotation);
    float nearest = 0.0f;
    for (const glm::vec3& p : points) {
        const glm::vec3 local = toView * (p - centre);
        x.side.push_back(local.x);
        y.side.push_back(local.y);
        x.depth.push_back(local.z);
        y.depth.push_back(local.z);
        nearest = std::max(nearest, lens.nearClip - local.z); // every point in front of the near plane
    }
    if (!allowShift) {
        // Looking straight at the centre, only the part of the area around the view's middle counts.
        for (Axis* a : {&x, &y}) {
            const float half = std::max(std::min(-a->low, a->high), 0.05f);
            a->low = -half;
            a->high = half;
        }
    }
    Result r;
    r.distance = std::max(leastDistance(x, nearest, allowShift), leastDistance(y, nearest, allowShift));
    if (allowShift) r.shift = {x.centredShift(r.distance), y.centredShift(r.distance)};
    return r;
}
