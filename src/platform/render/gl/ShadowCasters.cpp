#include "render/gl/ShadowCasters.h"

#include <functional>

#include "render/gl/ShadowMap.h"

namespace platform {

bool ShadowCasters::refitBox(const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 need = hi - lo, have = boxMax_ - boxMin_;
    const bool outside = glm::any(glm::lessThan(lo, boxMin_)) || glm::any(glm::greaterThan(hi, boxMax_));
    const bool loose = glm::length(need) < 0.5f * glm::length(have);
    if (haveBox_ && !outside && !loose) return false;
    // a margin, so that a ball bouncing at the edge does not refit the box every frame
    const glm::vec3 margin = need * 0.15f + glm::vec3(0.5f);
    boxMin_ = lo - margin;
    boxMax_ = hi + margin;
    haveBox_ = true;
    return true;
}

bool ShadowCasters::update(const std::vector<ShadowCaster>& casters, const glm::vec3& lightDirection) {
    for (auto& [key, state] : states_) state.seen = false;
    resting_.assign(casters.size(), false);
    moving_ = 0;
    std::uint64_t signature = 0;
    std::size_t restingCount = 0;
    glm::vec3 lo(0.0f), hi(0.0f);
    for (std::size_t i = 0; i < casters.size(); ++i) {
        const ShadowCaster& c = casters[i];
        lo = i == 0 ? c.min : glm::min(lo, c.min);
        hi = i == 0 ? c.max : glm::max(hi, c.max);
        auto [it, fresh] = states_.try_emplace(c.key, State{c.mesh, c.model, 0, true});
        State& s = it->second;
        s.seen = true;
        if (!fresh && s.mesh == c.mesh && s.model == c.model) {
            s.stillFrames = std::min(s.stillFrames + 1, kRestFrames);
        } else if (!fresh) {
            s = State{c.mesh, c.model, 0, true};
        }
        resting_[i] = s.stillFrames >= kRestFrames;
        if (!resting_[i]) {
            ++moving_;
            continue;
        }
        ++restingCount;
        const std::size_t h = std::hash<const void*>{}(c.key) * 0x9e3779b97f4a7c15ull + std::hash<const void*>{}(c.mesh);
        signature += (h ^ (h >> 29)) * 0xbf58476d1ce4e5b9ull; // a sum: the order of the casters does not matter
    }
    std::erase_if(states_, [](const auto& entry) { return !entry.second.seen; });

    bool dirty = signature != restingSignature_ || restingCount != restingCount_;
    restingSignature_ = signature;
    restingCount_ = restingCount;
    if (!casters.empty() && refitBox(lo, hi)) dirty = true;
    if (lightDirection != light_) dirty = true;
    light_ = lightDirection;
    lightViewProj_ = ShadowMap::fit(lightDirection, boxMin_, boxMax_);
    return dirty;
}

} // namespace platform
