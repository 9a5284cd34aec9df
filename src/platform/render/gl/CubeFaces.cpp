#include "render/gl/CubeFaces.h"

#include <algorithm>
#include <cmath>

#include "render/Mesh.h"

namespace platform {
namespace {
// Centres closer than this are one place: far below any visible gap, far above float error.
constexpr float kCell = 1.0f / 1024.0f;
constexpr float kSameAxis = 1e-4f;
// The cosine under which a face counts as turned away from the camera: edge-on ones stay.
constexpr float kEdgeOn = 1e-3f;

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
    previous_ = cubes_.size();
    count_ = 0;
    sameCubes_ = true;
    moved_.clear();
    recoloured_.clear();
    batches_ = 0;
}

void CubeFaces::add(const void* key, const glm::mat4& model, const glm::vec4& color, int batch) {
    const glm::u8vec4 rgba(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    batches_ = std::max(batches_, static_cast<std::size_t>(batch) + 1);
    if (count_ == cubes_.size()) cubes_.push_back({});
    Cube& c = cubes_[count_];
    if (count_ >= previous_ || c.key != key || c.batch != batch) sameCubes_ = false;
    if (sameCubes_ && c.model != model) moved_.push_back({count_, c.model});
    else if (sameCubes_ && c.color != rgba) recoloured_.push_back(count_);
    if (!sameCubes_) c = {key, model, rgba, batch, 0, 0};
    c.model = model;
    c.color = rgba;
    ++count_;
}

void CubeFaces::keepFacesTurnedFrom(const glm::vec3& direction) {
    if (!forLight_ || direction != light_) sameCubes_ = false; // every face looked at again
    forLight_ = true;
    light_ = direction;
}

void CubeFaces::keepFacesSeenFrom(const glm::vec3& eye, const glm::vec3& forward, bool orthographic) {
    const Viewer viewer{eye, forward, orthographic};
    if (forLight_ || !seen_) sameCubes_ = false;
    viewerMoved_ = viewerMoved_ || !(viewer == viewer_);
    forLight_ = false;
    seen_ = true;
    viewer_ = viewer;
}

glm::mat3 CubeFaces::normalMatrix(const Cube& cube) {
    // the inverse transpose up to its determinant, as the shader makes it
    const glm::vec3 a(cube.model[0]), b(cube.model[1]), c(cube.model[2]);
    return {glm::cross(b, c), glm::cross(c, a), glm::cross(a, b)};
}

void CubeFaces::hideFaces(Cube& cube) const {
    cube.covered = forLight_ ? 0 : coveredFaces(cube);
    cube.hidden = forLight_ ? facesTowardsLight(cube) : cube.covered | facesTurnedAway(cube);
}

std::uint8_t CubeFaces::facesTurnedAway(const Cube& cube) const {
    // a mirrored cube's normals come out turned inwards: it keeps all its faces
    if (!seen_ || glm::determinant(glm::mat3(cube.model)) <= 0.0f) return 0;
    const std::vector<Face>& faces = cubeFaces();
    const std::vector<MeshVertex>& v = Mesh::cube()->vertices();
    const glm::mat3 normals = normalMatrix(cube);
    std::uint8_t away = 0;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const glm::vec3 n = normals * v[f * 4].normal;
        const glm::vec3 centre = glm::vec3(cube.model[3]) + glm::vec3(cube.model[faces[f].axis]) * (0.5f * faces[f].side);
        const glm::vec3 sight = viewer_.orthographic ? viewer_.forward : centre - viewer_.eye;
        if (glm::dot(n, sight) > kEdgeOn * glm::length(n) * glm::length(sight)) away |= static_cast<std::uint8_t>(1u << f);
    }
    return away;
}

std::uint8_t CubeFaces::facesTowardsLight(const Cube& cube) const {
    const std::vector<MeshVertex>& v = Mesh::cube()->vertices();
    const glm::mat3 normals = normalMatrix(cube);
    std::uint8_t hidden = 0;
    for (std::size_t f = 0; f * 4 < kVerticesPerCube; ++f)
        if (glm::dot(normals * v[f * 4].normal, light_) <= 0.0f) hidden |= static_cast<std::uint8_t>(1u << f);
    return hidden;
}

std::uint8_t CubeFaces::coveredFaces(const Cube& cube) const {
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

void CubeFaces::placeVertices(std::size_t index) {
    const Cube& cube = cubes_[index];
    const std::vector<MeshVertex>& v = Mesh::cube()->vertices();
    const glm::vec3 a(cube.model[0]), b(cube.model[1]), c(cube.model[2]), centre(cube.model[3]);
    const glm::mat3 normals = normalMatrix(cube);
    Vertex* out = &vertices_[index * kVerticesPerCube];
    for (std::size_t f = 0; f * 4 < kVerticesPerCube; ++f) {
        const glm::vec3 normal = normals * v[f * 4].normal; // one for the whole flat face
        for (std::size_t k = f * 4; k < f * 4 + 4; ++k) {
            const glm::vec3& p = v[k].position;
            out[k] = {centre + a * p.x + b * p.y + c * p.z, normal, v[k].uv, cube.color};
        }
    }
}

void CubeFaces::buildIndices() {
    const std::vector<std::uint32_t>& idx = Mesh::cube()->indices();
    indices_.clear();
    ranges_.assign(batches_, Range{});
    // Small cubes first: what they hide of a large one behind them (the floor under a figure)
    // then fails the depth test before it is shaded.
    order_.resize(count_);
    volumes_.resize(count_);
    for (std::size_t i = 0; i < count_; ++i) {
        order_[i] = i;
        volumes_[i] = std::abs(glm::determinant(glm::mat3(cubes_[i].model)));
    }
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return volumes_[a] < volumes_[b]; });
    // batch by batch (a frame has one or two)
    for (std::size_t batch = 0; batch < batches_; ++batch) {
        ranges_[batch].firstIndex = static_cast<std::uint32_t>(indices_.size());
        for (std::size_t i : order_) {
            const Cube& cube = cubes_[i];
            if (static_cast<std::size_t>(cube.batch) != batch) continue;
            const auto base = static_cast<std::uint32_t>(i * kVerticesPerCube);
            for (std::size_t f = 0; f * 4 < kVerticesPerCube; ++f)
                if (!(cube.hidden & (1u << f)))
                    for (std::size_t k = f * 6; k < f * 6 + 6; ++k) indices_.push_back(base + idx[k]);
        }
        ranges_[batch].indexCount = static_cast<std::uint32_t>(indices_.size()) - ranges_[batch].firstIndex;
    }
}

void CubeFaces::hideAgainAround(const glm::mat4& model, bool& anyHidden) {
    const std::vector<Face>& faces = cubeFaces();
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const std::int64_t other = find(cellOf(glm::vec3(model[3]) + glm::vec3(model[faces[f].axis]) * faces[f].side));
        if (other < 0) continue;
        Cube& neighbour = cubes_[static_cast<std::size_t>(other)];
        const std::uint8_t before = neighbour.hidden;
        hideFaces(neighbour);
        anyHidden = anyHidden || neighbour.hidden != before;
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
    while (size < count_ * 2) size *= 2; // at most half full: short probes, always a free slot
    byCentre_.assign(size, Slot{});
    const std::size_t mask = size - 1;
    for (std::size_t c = 0; c < count_; ++c) {
        const Cell cell = cellOf(glm::vec3(cubes_[c].model[3]));
        std::size_t i = hashOf(cell) & mask;
        while (byCentre_[i].cube >= 0 && !(byCentre_[i].cell == cell)) i = (i + 1) & mask;
        if (byCentre_[i].cube < 0) byCentre_[i] = {cell, static_cast<std::int64_t>(c)}; // the first of two in one place
    }
}

void CubeFaces::build() {
    if (count_ != previous_ || batches_ != ranges_.size()) sameCubes_ = false;
    cubes_.resize(count_);
    verticesChanged_ = !sameCubes_ || !moved_.empty() || !recoloured_.empty();
    indicesChanged_ = !sameCubes_;
    const bool viewerMoved = viewerMoved_;
    viewerMoved_ = false;
    if (!sameCubes_) {
        if (!forLight_) index();
        vertices_.resize(count_ * kVerticesPerCube);
        for (std::size_t i = 0; i < count_; ++i) {
            hideFaces(cubes_[i]);
            placeVertices(i);
        }
        buildIndices();
        return;
    }
    for (std::size_t i : recoloured_) placeVertices(i);
    if (viewerMoved)
        for (Cube& cube : cubes_) {
            const auto hidden = static_cast<std::uint8_t>(cube.covered | facesTurnedAway(cube));
            indicesChanged_ = indicesChanged_ || hidden != cube.hidden;
            cube.hidden = hidden;
        }
    if (moved_.empty()) {
        if (indicesChanged_) buildIndices();
        return;
    }
    if (!forLight_) index();
    // A moved cube's faces and those of its neighbours where it was and where it is now. (A cube
    // turned otherwise than the moved one, beside a place two cubes share, may keep a face that
    // is now covered: drawn, though nobody sees it.)
    for (const Moved& m : moved_) {
        Cube& cube = cubes_[m.cube];
        placeVertices(m.cube);
        const std::uint8_t before = cube.hidden;
        hideFaces(cube);
        indicesChanged_ = indicesChanged_ || cube.hidden != before;
        if (forLight_) continue; // a face towards the light is one whatever lies beside it
        hideAgainAround(m.from, indicesChanged_);
        hideAgainAround(cube.model, indicesChanged_);
    }
    if (indicesChanged_) buildIndices();
}

} // namespace platform
