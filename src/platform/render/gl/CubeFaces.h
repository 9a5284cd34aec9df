#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Unit cubes (the engine's cube primitive) drawn together as one mesh of the faces that no equal
// neighbour covers (and, for a camera, that are turned towards it): a figure of voxels draws its
// outside only, in world space, with each cube's colour on its vertices. Two cubes are neighbours
// when they have the same size and turn and the centre of one is the other's moved by a whole edge
// along one of its axes; so a squashed, falling or turned cube has none, and no face next to it
// goes missing.
//
// Kept from frame to frame: each cube has the vertices of all six faces in a fixed place, and the
// indices name the uncovered ones. When the same cubes come in the same order as last time, only
// those that changed are placed again and only they and their neighbours are looked at.
class CubeFaces {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal; // not of unit length
        glm::vec2 uv;
        glm::u8vec4 color;
    };
    struct Range {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    static constexpr std::size_t kVerticesPerCube = 24;

    // Starts a frame's cubes.
    void clear();
    // Makes this the mesh of a shadow map drawn from the faces turned away from a light shining
    // along `direction`: instead of the covered faces, those turned towards the light are left
    // out, which the map's culling would drop anyway. (Covered faces stay: where a cube's back
    // face lies between two cubes, the map needs it.)
    void keepFacesTurnedFrom(const glm::vec3& direction);
    // Makes this a camera's mesh: faces turned away from a camera at `eye` (a perspective one) or
    // looking along `forward` (an orthographic one) are left out too, which its culling would drop
    // anyway, but only after shading their corners. A face seen edge-on stays.
    void keepFacesSeenFrom(const glm::vec3& eye, const glm::vec3& forward, bool orthographic);
    // A cube of batch `batch` (0, 1, …), placed by `model`; `key` names the same cube from frame
    // to frame.
    void add(const void* key, const glm::mat4& model, const glm::vec4& color, int batch);
    // Makes the faces of every cube added; each batch's triangles are one range of indices.
    void build();
    // What the last build changed.
    bool verticesChanged() const { return verticesChanged_; }
    bool indicesChanged() const { return indicesChanged_; }

    // Every cube's 24 vertices, covered faces too.
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const Range& range(int batch) const { return ranges_[static_cast<std::size_t>(batch)]; }
    std::size_t cubeCount() const { return count_; }

private:
    struct Cube {
        const void* key;
        glm::mat4 model;
        glm::u8vec4 color;
        int batch;
        std::uint8_t covered; // bit f: an equal neighbour covers face f of the cube primitive
        std::uint8_t hidden;  // bit f: face f is left out
    };
    struct Moved {
        std::size_t cube;
        glm::mat4 from;
    };
    struct Cell {
        std::int64_t x, y, z;
        bool operator==(const Cell&) const = default;
    };
    static Cell cellOf(const glm::vec3& point);
    static std::size_t hashOf(const Cell& c);
    // The cube centred in `cell`, or -1; an open-addressed table rebuilt when cubes move, as each
    // cube asks it six times.
    std::int64_t find(const Cell& cell) const;
    void index();
    // Finds which of the cube's faces are covered and which are left out.
    void hideFaces(Cube& cube) const;
    std::uint8_t coveredFaces(const Cube& cube) const;
    std::uint8_t facesTowardsLight(const Cube& cube) const;
    std::uint8_t facesTurnedAway(const Cube& cube) const;
    // Each face's outward normal, not of unit length, through the cube's placement.
    static glm::mat3 normalMatrix(const Cube& cube);
    // Looks again at the cubes whose faces may touch the faces of one placed by `model`.
    void hideAgainAround(const glm::mat4& model, bool& anyHidden);
    void placeVertices(std::size_t cube);
    void buildIndices();

    std::vector<Cube> cubes_; // the first count_ are this frame's
    std::size_t count_ = 0;
    std::size_t previous_ = 0;  // last frame's count
    bool sameCubes_ = false;    // this frame's cubes are last frame's, in the same order
    std::vector<Moved> moved_;  // of this frame's, the ones placed anew
    std::vector<std::size_t> recoloured_;
    std::size_t batches_ = 0;
    struct Slot {
        Cell cell;
        std::int64_t cube = -1;
    };
    std::vector<Slot> byCentre_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Range> ranges_;
    std::vector<std::size_t> order_; // of drawing
    std::vector<float> volumes_;
    bool forLight_ = false;
    glm::vec3 light_{0.0f};
    struct Viewer {
        glm::vec3 eye{0.0f}, forward{0.0f, 0.0f, 1.0f};
        bool orthographic = false;
        bool operator==(const Viewer&) const = default;
    };
    bool seen_ = false; // from viewer_
    Viewer viewer_;
    bool viewerMoved_ = false;
    bool verticesChanged_ = false;
    bool indicesChanged_ = false;
};

} // namespace platform
