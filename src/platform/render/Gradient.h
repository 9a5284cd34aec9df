#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct GradientColorKey {
    glm::vec3 color{1.0f};
    float time = 0.0f;
};
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// Colour keys and alpha keys over 0..1, blended linearly between keys and held beyond the ends.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // Two colours with their alphas, from time 0 to time 1.
    static Gradient between(glm::vec4 from, glm::vec4 to);
    // The default gradient (white throughout), one for everything that starts with it: a level's
    // thousand pieces make none of their own before they take the level's.
    static std::shared_ptr<const Gradient> plain();

    void setKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    glm::vec4 evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_{{glm::vec3(1.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}};
};

} // namespace platform
