#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "render/Material.h"
#include "render/Mesh.h"

namespace platform {

// Many copies of one mesh placed under one object, each with its own local placement and colour:
// a model built of many pieces (boxes of voxels) without an object per piece. The pieces are drawn
// in the same instanced call as the mesh renderers that share their mesh and texture.
class MeshInstances : public Component {
public:
    struct Piece {
        glm::mat4 local; // from the piece's own space to the object's
        glm::vec4 color;
    };

    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    const std::shared_ptr<Material>& material() const { return material_; }

    // A piece centred at `center` in the object's space, scaled by `size`.
    void add(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
    const std::vector<Piece>& pieces() const { return pieces_; }

    bool castShadows = true;
    bool receiveShadows = true;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::vector<Piece> pieces_;
};

} // namespace platform
