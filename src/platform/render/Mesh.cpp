#include "render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace platform {
namespace {
std::uint64_t nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Collects vertices and triangles; faces are given by their corners in counter-clockwise order
// seen from outside (the right-hand rule gives the outward normal).
struct Builder {
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> i;

    std::uint32_t add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        v.push_back({p, n, uv});
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { i.insert(i.end(), {a, b, c}); }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // A flat face with corners in order a, b, c, d; the normal comes from the winding.
    void face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        quad(add(a, n, {0, 0}), add(b, n, {1, 0}), add(c, n, {1, 1}), add(d, n, {0, 1}));
    }
    std::shared_ptr<Mesh> build() { return std::make_shared<Mesh>(std::move(v), std::move(i)); }
};

// The unit box's six faces, each counter-clockwise from outside.
void boxFaces(Builder& b, glm::vec3 h) {
    b.face({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z});  // -z
    b.face({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z});      // +z
    b.face({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z});  // -x
    b.face({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z});      // +x
    b.face({-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z});      // +y
    b.face({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z});  // -y
}
} // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextId()) {
    if (vertices_.empty()) return;
    boundsMin_ = boundsMax_ = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
    const glm::vec3 half = (boundsMax_ - boundsMin_) * 0.5f;
    radius_ = std::max(half.x, std::max(half.y, half.z));
}

void Mesh::setLods(std::vector<Lod> lods) {
    lods_ = std::move(lods);
    std::sort(lods_.begin(), lods_.end(), [](const Lod& a, const Lod& b) { return a.pixels < b.pixels; });
}

const std::shared_ptr<const Mesh>& Mesh::forSize(const std::shared_ptr<const Mesh>& mesh, float pixels) {
    for (const Lod& lod : mesh->lods_)
        if (pixels <= lod.pixels) return lod.mesh;
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::cube() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        Builder b;
        boxFaces(b, glm::vec3(0.5f));
        return b.build();
    }();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::makeSphere(int segments, int rings) {
    Builder b;
    const float pi = glm::pi<float>();
    for (int r = 0; r <= rings; ++r) {
        float theta = pi * static_cast<float>(r) / rings; // from the top
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * pi * static_cast<float>(s) / segments;
            glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            b.add(n * 0.5f, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
    const auto last = static_cast<std::uint32_t>(rings - 1);
    for (std::uint32_t r = 0; r <= last; ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t a = r * row + s, c = a + row;
            // the rows at the poles are points: their quads are triangles
            if (r != 0) b.tri(a, a + 1, c + 1);
            if (r != last) b.tri(a, c + 1, c);
        }
    return b.build();
}

// Stand-ins for a round mesh made by `make` with a number of segments: s segments stray from the
// outline of a circle by r (1 − cos(π / s)), and each stand-in is used while that stays within
// half a pixel, the circle being as large as the mesh is across: no edge then moves by more than
// the pixel it crosses, while a ball a few dozen pixels across needs half the triangles it would
// at a quarter.
template <typename Make> std::vector<Mesh::Lod> roundLods(Make make) {
    std::vector<Mesh::Lod> lods;
    for (int segments : {8, 10, 12, 16}) {
        const float stray = 1.0f - std::cos(glm::pi<float>() / static_cast<float>(segments));
        lods.push_back({make(segments), 0.5f * 2.0f / stray});
    }
    return lods;
}

std::shared_ptr<const Mesh> Mesh::sphere() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        std::shared_ptr<Mesh> full = makeSphere(20, 12);
        full->setLods(roundLods([](int segments) { return makeSphere(segments, segments / 2); }));
        return full;
    }();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::makeCylinder(int segments) {
    Builder b;
    const float pi = glm::pi<float>();
    auto ring = [&](int s) {
        float phi = 2.0f * pi * static_cast<float>(s) / segments;
        return glm::vec3(std::cos(phi), 0.0f, std::sin(phi));
    };
    for (int s = 0; s <= segments; ++s) {
        glm::vec3 n = ring(s);
        float u = static_cast<float>(s) / segments;
        b.add(n * 0.5f + glm::vec3(0, -1, 0), n, {u, 0});
        b.add(n * 0.5f + glm::vec3(0, 1, 0), n, {u, 1});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        std::uint32_t a = s * 2;
        b.quad(a, a + 1, a + 3, a + 2);
    }
    for (float y : {1.0f, -1.0f}) {
        glm::vec3 n(0, y, 0);
        std::uint32_t centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
        std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
        for (int s = 0; s <= segments; ++s) {
            glm::vec3 p = ring(s) * 0.5f;
            b.add({p.x, y, p.z}, n, {p.x + 0.5f, p.z + 0.5f});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            if (y > 0) b.tri(centre, first + s + 1, first + s);
            else b.tri(centre, first + s, first + s + 1);
        }
    }
    return b.build();
}

std::shared_ptr<const Mesh> Mesh::cylinder() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        std::shared_ptr<Mesh> full = makeCylinder(24);
        // as wide as it is across at most (it is taller): the sphere's stand-ins' rule holds
        full->setLods(roundLods([](int segments) { return makeCylinder(segments); }));
        return full;
    }();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::plane() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        Builder b;
        b.face({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
        return b.build();
    }();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::quad() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        Builder b;
        b.face({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
        // the face's own uv order follows its corners; a quad reads left to right, bottom to top
        b.v[0].uv = {0, 0}; b.v[1].uv = {0, 1}; b.v[2].uv = {1, 1}; b.v[3].uv = {1, 0};
        return b.build();
    }();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::roundedBox(glm::vec3 size, float radius, int segments) {
    // Each face is a grid on the box's surface whose lines include the edges of the flat part; every
    // grid point is pushed onto the sphere of `radius` around its nearest point of the inner box,
    // so flat parts stay flat and edges and corners are round with smooth normals.
    Builder b;
    const glm::vec3 half = size * 0.5f;
    radius = std::min(radius, std::min(half.x, std::min(half.y, half.z)));
    const glm::vec3 inner = half - glm::vec3(radius);
    auto steps = [&](float innerHalf) {
        std::vector<float> out;
        for (int k = 0; k <= segments; ++k) out.push_back(-innerHalf - radius + radius * static_cast<float>(k) / segments);
        for (int k = 0; k <= segments; ++k) out.push_back(innerHalf + radius * static_cast<float>(k) / segments);
        return out;
    };
    const std::vector<float> axis[3] = {steps(inner.x), steps(inner.y), steps(inner.z)};
    for (int normalAxis = 0; normalAxis < 3; ++normalAxis) {
        const int u = (normalAxis + 1) % 3, v = (normalAxis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            const std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
            for (float fv : axis[v])
                for (float fu : axis[u]) {
                    glm::vec3 p;
                    p[normalAxis] = sign * half[normalAxis];
                    p[u] = fu;
                    p[v] = fv;
                    glm::vec3 core = glm::clamp(p, -inner, inner);
                    glm::vec3 n = glm::normalize(p - core);
                    glm::vec3 q = core + n * radius;
                    b.add(q, n, {fu / size[u] + 0.5f, fv / size[v] + 0.5f});
                }
            const std::uint32_t row = static_cast<std::uint32_t>(axis[u].size());
            // u then v is counter-clockwise seen from +normalAxis; the other side turns the other way
            for (std::uint32_t j = 0; j + 1 < axis[v].size(); ++j)
                for (std::uint32_t i = 0; i + 1 < row; ++i) {
                    std::uint32_t a = first + j * row + i, c = a + row;
                    if (sign > 0) b.quad(a, a + 1, c + 1, c);
                    else b.quad(a, c, c + 1, a + 1);
                }
        }
    }
    return b.build();
}

} // namespace platform
