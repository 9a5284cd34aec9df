#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "render/Texture.h"

namespace platform {

// How a surface looks: a colour, an optional texture (multiplied), lit or unlit, opaque or blended.
// Materials are shared by the renderers that use them; a renderer's own colour override leaves
// the shared material alone.
class Material {
public:
    explicit Material(glm::vec4 color = glm::vec4(1.0f), std::shared_ptr<Texture> texture = nullptr)
        : color(color), mainTexture(std::move(texture)) {}

    glm::vec4 color;
    std::shared_ptr<Texture> mainTexture;
    bool unlit = false;
    bool transparent = false;
};

} // namespace platform
