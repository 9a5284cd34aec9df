#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Gradient.h"

namespace platform {
class MeshCollider;
class MeshRenderer;
class Texture;
} // namespace platform

// A sampling tool: reads the colour of the object's texture where a downward ray through its
// origin meets its mesh, and builds a gradient from that colour to grey.
class GetMeshColorFromTexture : public platform::Component {
public:
    // What the last sampling hit.
    std::shared_ptr<platform::Texture> sourceTex;
    platform::Ref<platform::MeshRenderer> rend;
    platform::Ref<platform::MeshCollider> meshCollider;
    glm::vec4 meshColor{1.0f};
    glm::vec3 hitPoint{0.0f};
    platform::Ref<platform::Transform> demo; // scene data: a marker moved to the hit
    std::int32_t w = 0;
    std::int32_t h = 0;
    glm::vec2 pixelUV{0.0f};

    std::shared_ptr<platform::Gradient> gradient = std::make_shared<platform::Gradient>();
    std::vector<platform::GradientColorKey> colorKey;
    std::vector<platform::GradientAlphaKey> alphaKey;
    glm::vec4 lastColor{0.8113208f, 0.8113208f, 0.8113208f, 1.0f};

    // One sampling; false when the ray misses or the object has no readable texture there.
    bool getColorOfMesh();

private:
    bool sample(platform::MeshCollider& collider);
};
