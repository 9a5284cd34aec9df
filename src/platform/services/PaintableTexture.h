#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "core/Component.h"

namespace platform {

class Mesh;
class Texture;

// A flat surface that brushes paint on: the object's local x-z plane from -0.5 to 0.5 on both
// axes, texture coordinate u along x and v along z (surfaceMesh() is that face, facing up).
//
// Painting never touches the texture it was given: it goes into a working copy, which the
// object's renderer shows in place of its material's texture while this component is enabled.
// A brush paints its own colour, or, when `revealTexture` is set, the pixels of that picture
// under the brush (painting then uncovers a picture).
class PaintableTexture final : public Component {
public:
    // How far above or below the surface (world units) a brush still reaches it.
    float reach = 1.0f;
    std::shared_ptr<const Texture> revealTexture;

    // The texture to paint on; the working copy starts as a copy of it.
    void setTexture(std::shared_ptr<const Texture> texture);
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    // What has been painted so far (null until a texture is set).
    const std::shared_ptr<Texture>& paintedTexture() const { return painted_; }

    // The texture coordinate under a world point, or false when the point lies off the surface
    // or beyond `reach` from it.
    bool textureCoordAt(const glm::vec3& worldPoint, glm::vec2& uv) const;
    // A disc of `worldRadius` around a world point; false when the point is not over the surface.
    bool paintAt(const glm::vec3& worldPoint, float worldRadius, const glm::vec4& color);
    // Discs along a straight stroke, close enough together to leave no gaps.
    void paintStroke(const glm::vec3& from, const glm::vec3& to, float worldRadius, const glm::vec4& color);

    // The face the mapping above describes, shared by all surfaces.
    static std::shared_ptr<const Mesh> surfaceMesh();

protected:
    void update() override;

private:
    void showPainted();
    void stampDisc(glm::vec2 uv, float worldRadius, const glm::vec4& color);

    std::shared_ptr<const Texture> texture_;
    std::shared_ptr<Texture> painted_;
};

} // namespace platform
