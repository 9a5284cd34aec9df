/*
 * Sorts each frame's shadow casters into resting and moving ones and tells the renderer when the
 * resting map is stale. update runs once per frame: it advances a remembered state per caster key
 * through step, then compares the resting set, the fitted box and the light with the previous
 * frame's. The other queries read what the last update left, so their indices refer to the caster
 * list given to that call.
 */
#include "render/gl/ShadowCasters.h"

#include <algorithm>
#include <functional>

#include "render/gl/ShadowMap.h"

namespace platform {

// The margin is 15 percent of the size plus half a unit on each side: casters 10 wide get a box 14
// wide. The fit then holds until something crosses that box or the casters' diagonal falls below
// half of the fitted one.
bool ShadowCasters::refitBox(const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 need = hi - lo;
    const bool outside = glm::any(glm::lessThan(lo, boxMin_)) || glm::any(glm::greaterThan(hi, boxMax_));
    // against the casters' size at the last fit, not the box: the margin would count as room
    const bool loose = glm::length(need) < 0.5f * fittedSize_;
    if (haveBox_ && !outside && !loose) return false;
    fittedSize_ = glm::length(need);
    // a margin, so that a ball bouncing at the edge does not refit the box every frame
    const glm::vec3 margin = need * 0.15f + glm::vec3(0.5f);
    boxMin_ = lo - margin;
    boxMax_ = hi + margin;
    haveBox_ = true;
    return true;
}

bool ShadowCasters::scaledInPlace(const glm::mat4& a, const glm::mat4& b) {
    // The translation must match exactly. Each pair of axes must then point the same way, with the
    // sine of the angle between them at most 1e-4; an axis of zero length fails the dot test and
    // counts as a move.
    if (a[3] != b[3]) return false;
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 x(a[k]), y(b[k]);
        const float lengths = glm::length(x) * glm::length(y);
        if (glm::dot(x, y) <= 0.0f || glm::length(glm::cross(x, y)) > 1e-4f * lengths) return false;
    }
    return true;
}

bool ShadowCasters::step(State& s, const ShadowCaster& c) {
    if (s.mesh != c.mesh) {
        s = State{c.mesh, c.model, c.model, 0, kRestFrames, false, true};
        return false;
    }
    if (s.model == c.model) {
        s.stillFrames = std::min(s.stillFrames + 1, s.restWait);
    } else {
        // The comparison is with the model it rested in, not last frame's, so small turns cannot
        // add up unnoticed. A real move doubles the wait: 8, 16, 32 and so on to 256, then 480.
        if (s.resting && !scaledInPlace(c.model, s.restModel)) {
            s.resting = false;
            s.restWait = std::min(s.restWait * 2, kLongestRestWait);
        }
        s.model = c.model;
        s.stillFrames = 0;
    }
    if (s.stillFrames < s.restWait || (s.resting && s.model == s.restModel)) return false;
    // still for long enough: it rests here; one that rested already was squashed and stayed so
    const bool rescaled = s.resting;
    s.restModel = s.model;
    s.resting = true;
    // A first rest returns false, because update sees it through the changed signature and count;
    // only a rest at a new scale leaves both as they were and has to be reported here.
    return rescaled;
}

bool ShadowCasters::update(const std::vector<ShadowCaster>& casters, const glm::vec3& lightDirection) {
    for (auto& [key, state] : states_) state.seen = false;
    restModels_.assign(casters.size(), nullptr);
    moving_ = 0;
    std::uint64_t signature = 0;
    std::size_t restingCount = 0;
    bool dirty = false;
    glm::vec3 lo(0.0f), hi(0.0f);
    for (std::size_t i = 0; i < casters.size(); ++i) {
        const ShadowCaster& c = casters[i];
        lo = i == 0 ? c.min : glm::min(lo, c.min);
        hi = i == 0 ? c.max : glm::max(hi, c.max);
        auto [it, fresh] = states_.try_emplace(c.key, State{c.mesh, c.model, c.model, 0, kRestFrames, false, true});
        State& s = it->second;
        s.seen = true;
        if (!fresh && step(s, c)) dirty = true;
        if (!s.resting) {
            ++moving_;
            continue;
        }
        // The pointer goes into the map's own node, which rehashing does not move; only erasing
        // the entry ends it, and the entries erased below were not seen this frame.
        restModels_[i] = &s.restModel;
        ++restingCount;
        const std::size_t h = std::hash<const void*>{}(c.key) * 0x9e3779b97f4a7c15ull + std::hash<const void*>{}(c.mesh);
        signature += (h ^ (h >> 29)) * 0xbf58476d1ce4e5b9ull; // a sum: the order of the casters does not matter
    }
    std::erase_if(states_, [](const auto& entry) { return !entry.second.seen; });

    if (signature != restingSignature_ || restingCount != restingCount_) dirty = true;
    restingSignature_ = signature;
    restingCount_ = restingCount;
    // With no casters the old box stays, since lo and hi would only be the origin.
    if (!casters.empty() && refitBox(lo, hi)) dirty = true;
    if (lightDirection != light_) dirty = true;
    light_ = lightDirection;
    lightViewProj_ = ShadowMap::fit(lightDirection, boxMin_, boxMax_);
    return dirty;
}

} // namespace platform
