#pragma once
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "render/Material.h"
#include "render/Mesh.h"

namespace platform {

// Draws a mesh with a material at its object's transform. Renderers that share a mesh and a
// texture are drawn together in one instanced call, each with its own colour: setColor overrides
// the material's colour for this renderer only (the pieces' "_Color").
class MeshRenderer : public Component {
public:
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    const std::shared_ptr<Material>& material() const { return material_; }

    void setColor(const glm::vec4& color) { colorOverride_ = color; }
    void clearColor() { colorOverride_.reset(); }
    bool hasColorOverride() const { return colorOverride_.has_value(); }
    // The colour drawn: the override, else the material's, else white.
    glm::vec4 color() const;

    bool castShadows = true;
    bool receiveShadows = true;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::optional<glm::vec4> colorOverride_;
};

} // namespace platform
