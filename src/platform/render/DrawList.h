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

    // The same picture in batches of one kind each, so that each is drawn by a program that
    // samples only what its quads need: every quad moves into the earliest batch of its kind (and
    // texture) that no quad it overlaps is drawn after. Only for lists whose corners' x and y are
    // where they land on the screen (a screen-space canvas).
    void groupByKind();

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    bool empty() const { return indices_.empty(); }

private:
    void add(const Corners& corners, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, QuadKind kind,
             const Texture* texture);

    struct Box {
        glm::vec2 min, max;
    };
    struct Run {
        QuadKind kind;
        const Texture* texture;
        std::vector<std::uint32_t> quads;
    };
    // The run the quad joins, given the quads that overlap it and are in the grid so far.
    std::size_t runFor(std::uint32_t quad, QuadKind kind, const Texture* texture);
    // Moves each run into the next one of its kind where no quad drawn between overlaps it.
    void mergeRuns();
    bool overlapsAny(const Run& run, const Box& runBox, std::size_t from, std::size_t to) const;
    template <typename Visit> void visitCells(const Box& box, Visit visit);

    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawBatch> batches_;
    // groupByKind's working space, kept between frames
    std::vector<Box> boxes_;
    std::vector<std::size_t> runOf_;
    std::vector<Run> runs_;
    std::size_t runCount_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_; // the quads touching each cell of a grid over the list
    glm::vec2 gridMin_{0.0f}, cellSize_{1.0f};
};

} // namespace platform
