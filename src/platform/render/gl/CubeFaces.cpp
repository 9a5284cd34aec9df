#include "render/gl/CubeFaces.h"

#include <algorithm>
#include <cmath>

#include "render/Mesh.h"

namespace platform {
namespace {
// Centres closer than this are one place: far below any visible gap, far above float error.
constexpr float kCell = 1.0f / 1024.0f;
constexpr float kSameAxis = 1e-4f;

// The primitive's faces: four vertices and six indices each, their outward axis and side.
struct Face {
    int axis;
    float side;
};
const std::vector<Face>& cubeFaces() {
    static const std::vector<Face> faces = [] {
        std::vector<Face> out;
        const std::vector<MeshVertex>& v = Mesh::cube()->vertices();
        for (std::size_t f = 0; f * 4 < v.size(); ++f) {
            const glm::vec3 n = v[f * 4].normal;
            const int axis = std::abs(n.x) > 0.5f ? 0 : std::abs(n.y) > 0.5f ? 1 : 2;
            out.push_back({axis, n[axis] > 0.0f ? 1.0f : -1.0f});
        }
        return out;
    }();
    return faces;
}

bool sameAxes(const glm::mat4& a, const glm::mat4& b) {
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 d(a[k] - b[k]), axis(a[k]);
        if (glm::dot(d, d) > kSameAxis * kSameAxis * glm::dot(axis, axis)) return false;
    }
    return true;
}
} // namespace

std::size_t CubeFaces::hashOf(const Cell& c) {
    const auto h = static_cast<std::uint64_t>(c.x) * 0x9e3779b97f4a7c15ull ^ static_cast<std::uint64_t>(c.y) * 0xc2b2ae3d27d4eb4full ^
                   static_cast<std::uint64_t>(c.z) * 0x165667b19e3779f9ull;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

CubeFaces::Cell CubeFaces::cellOf(const glm::vec3& p) {
    const glm::vec3 cell = p * (1.0f / kCell);
    return {std::llround(cell.x), std::llround(cell.y), std::llround(cell.z)};
}

void CubeFaces::clear() {
    cubes_.clear();
    ranges_.clear();
}

void CubeFaces::add(const glm::mat4& model, const glm::vec4& color, int batch) {
    cubes_.push_back({model, glm::u8vec4(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f), batch, 0});
    if (static_cast<std::size_t>(batch) >= ranges_.size()) ranges_.resize(static_cast<std::size_t>(batch) + 1);
}

std::uint8_t CubeFaces::hiddenFaces(const Cube& cube) const {
    std::uint8_t hidden = 0;
    const std::vector<Face>& faces = cubeFaces();
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const glm::vec3 next = glm::vec3(cube.model[3]) + glm::vec3(cube.model[faces[f].axis]) * faces[f].side;
        const std::int64_t other = find(cellOf(next));
        if (other >= 0 && sameAxes(cubes_[static_cast<std::size_t>(other)].model, cube.model))
            hidden |= static_cast<std::uint8_t>(1u << f);
    }
    return hidden;
}

void CubeFaces::emit(const Cube& cube) {
    const std::vector<MeshVertex>& v = Mesh::cube()->vertices();
    const std::vector<std::uint32_t>& idx = Mesh::cube()->indices();
    const glm::vec3 a(cube.model[0]), b(cube.model[1]), c(cube.model[2]), centre(cube.model[3]);
    // the inverse transpose up to its determinant, as the shader makes it
    const glm::mat3 normals(glm::cross(b, c), glm::cross(c, a), glm::cross(a, b));
    for (std::size_t f = 0; f < cubeFaces().size(); ++f) {
        if (cube.hidden & (1u << f)) continue;
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        const glm::vec3 normal = normals * v[f * 4].normal; // one for the whole flat face
        for (std::size_t k = f * 4; k < f * 4 + 4; ++k) {
            const glm::vec3& p = v[k].position;
            vertices_.push_back({centre + a * p.x + b * p.y + c * p.z, normal, v[k].uv, cube.color});
        }
        for (std::size_t k = f * 6; k < f * 6 + 6; ++k) indices_.push_back(base + idx[k] - static_cast<std::uint32_t>(f * 4));
    }
}

std::int64_t CubeFaces::find(const Cell& cell) const {
    const std::size_t mask = byCentre_.size() - 1;
    for (std::size_t i = hashOf(cell) & mask;; i = (i + 1) & mask) {
        const Slot& slot = byCentre_[i];
        if (slot.cube < 0 || slot.cell == cell) return slot.cube;
    }
}

void CubeFaces::index() {
    std::size_t size = 16;
    while (size < cubes_.size() * 2) size *= 2; // at most half full: short probes, always a free slot
    byCentre_.assign(size, Slot{});
    const std::size_t mask = size - 1;
    for (std::size_t c = 0; c < cubes_.size(); ++c) {
        const Cell cell = cellOf(glm::vec3(cubes_[c].model[3]));
        std::size_t i = hashOf(cell) & mask;
        while (byCentre_[i].cube >= 0 && !(byCentre_[i].cell == cell)) i = (i + 1) & mask;
        if (byCentre_[i].cube < 0) byCentre_[i] = {cell, static_cast<std::int64_t>(c)}; // the first of two in one place
    }
}

void CubeFaces::build() {
    index();
    for (Cube& cube : cubes_) cube.hidden = hiddenFaces(cube);
    vertices_.clear();
    indices_.clear();
    // batch by batch (a frame has one or two), each batch's cubes in the order they came
    for (std::size_t batch = 0; batch < ranges_.size(); ++batch) {
        ranges_[batch].firstIndex = static_cast<std::uint32_t>(indices_.size());
        for (const Cube& cube : cubes_)
            if (static_cast<std::size_t>(cube.batch) == batch) emit(cube);
        ranges_[batch].indexCount = static_cast<std::uint32_t>(indices_.size()) - ranges_[batch].firstIndex;
    }
}

} // namespace platform
