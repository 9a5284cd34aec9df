#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles in the object's own space; the outward normal of each triangle follows the right-hand
// rule on its corners. The primitives match the engine's usual sizes: a unit cube, a sphere of
// diameter 1, a cylinder of diameter 1 and height 2, a 10×10 plane facing up and a unit quad facing
// the camera (−z), all centred on the origin.
class Mesh {
public:
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::uint64_t id() const { return id_; }
    glm::vec3 boundsMin() const { return boundsMin_; }
    glm::vec3 boundsMax() const { return boundsMax_; }

    // Coarser stand-ins for when the mesh is small on the screen: `mesh` may be drawn instead of
    // this one wherever this one would be at most `pixels` across.
    struct Lod {
        std::shared_ptr<const Mesh> mesh;
        float pixels;
    };
    void setLods(std::vector<Lod> lods);
    // The coarsest stand-in for `pixels` across, or `mesh` itself.
    static const std::shared_ptr<const Mesh>& forSize(const std::shared_ptr<const Mesh>& mesh, float pixels);
    // Half the largest extent of the bounds about their centre.
    float radius() const { return radius_; }

    // Shared primitives: every call returns the same mesh. The sphere and the cylinder have
    // stand-ins for small sizes.
    static std::shared_ptr<const Mesh> cube();
    static std::shared_ptr<const Mesh> sphere();
    static std::shared_ptr<const Mesh> cylinder();
    static std::shared_ptr<const Mesh> plane();
    static std::shared_ptr<const Mesh> quad();
    // A box of `size` whose edges are rounded with `radius`, `segments` steps per quarter turn.
    static std::shared_ptr<Mesh> roundedBox(glm::vec3 size, float radius, int segments = 4);
    static std::shared_ptr<Mesh> makeSphere(int segments, int rings);
    static std::shared_ptr<Mesh> makeCylinder(int segments);

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t id_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    float radius_ = 0.0f;
    std::vector<Lod> lods_; // coarsest first
};

} // namespace platform
