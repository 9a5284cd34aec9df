/*
 * Turns a time into a colour by looking it up in two independent key lists, one for rgb and one
 * for alpha. Setting the keys sorts both lists by time, and evaluation depends on that order: it
 * walks to the first key at or after the time and blends from the key before.
 */
#include "render/Gradient.h"

#include <algorithm>

namespace platform {
namespace {
template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    // With no keys at all the fallback stands in: white for colour, 1 for alpha.
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25, a quarter of the way.
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}
} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

std::shared_ptr<const Gradient> Gradient::plain() {
    static const std::shared_ptr<const Gradient> white = std::make_shared<const Gradient>();
    return white;
}

Gradient Gradient::between(glm::vec4 from, glm::vec4 to) {
    return Gradient({{glm::vec3(from), 0.0f}, {glm::vec3(to), 1.0f}}, {{from.w, 0.0f}, {to.w, 1.0f}});
}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys at equal times keep the order given and form a hard step: that time itself
    // shows the first key, anything later blends from the last.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

glm::vec4 Gradient::evaluate(float t) const {
    glm::vec3 c = sample(colorKeys_, t, glm::vec3(1.0f), [](const GradientColorKey& k) { return k.color; });
    float a = sample(alphaKeys_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {c, a};
}

} // namespace platform
