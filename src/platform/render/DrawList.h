#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/Texture.h"

namespace platform {

// How a quad's colour is made: from its texture, from the glyph atlas (coverage), or plain.
enum class QuadKind : std::uint8_t { Textured = 0, Glyph = 1, Plain = 2 };

struct DrawVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 color;
    float kind;
};

// A run of quads drawn in one call: they share one texture (glyph and plain quads fit any run).
struct DrawBatch {
    const Texture* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint8_t kinds = 0; // bit k set: the run holds quads of QuadKind k
};

// Textured, coloured quads in drawing order (UI, sprites, particles), gathered on the CPU and
// drawn by the renderer in as few calls as the textures allow.
class DrawList {
public:
    using Corners = std::array<glm::vec3, 4>; // bottom-left, bottom-right, top-right, top-left

    void clear();
    // uv0 is the bottom-left texture coordinate, uv1 the top-right one.
    void quad(const Corners& corners, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, const Texture* texture);
    void glyph(const Corners& corners, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    bool empty() const { return indices_.empty(); }

private:
    void add(const Corners& corners, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, QuadKind kind,
             const Texture* texture);

    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawBatch> batches_;
};

} // namespace platform
