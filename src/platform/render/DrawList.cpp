/*
 * Gathers quads as four vertices and six indices each, extending the last batch while textures
 * agree. groupByKind then reorders the finished list: it boxes every quad, places each in a run
 * with the help of a grid that finds overlaps quickly, merges runs, and rewrites indices and
 * batches from them. Vertices stay where they are, so a quad's number is its first vertex divided
 * by 4 throughout. Quads must all be added before groupByKind is called, and clear starts the next
 * list.
 */
#include "render/DrawList.h"

#include <algorithm>
#include <limits>

namespace platform {

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::quad(const Corners& c, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, const Texture* texture) {
    add(c, uv0, uv1, color, texture ? QuadKind::Textured : QuadKind::Plain, texture);
}

void DrawList::glyph(const Corners& c, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color) {
    add(c, uv0, uv1, color, QuadKind::Glyph, nullptr);
}

void DrawList::add(const Corners& c, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color, QuadKind kind,
                   const Texture* texture) {
    // An invisible quad leaves no vertices and starts no batch.
    if (color.w <= 0.0f) return;
    // A batch without a texture takes that of the first textured quad to join it. Glyph, quad with
    // A, plain, quad with B makes two batches: the first three under A, then B.
    const bool fits = !batches_.empty() && (!texture || !batches_.back().texture || batches_.back().texture == texture);
    if (!fits) batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0});
    if (texture) batches_.back().texture = texture;

    // Clamping keeps bright colours from wrapping in a byte; adding 0.5 rounds, so 0.5 becomes
    // 128.
    const glm::u8vec4 rgba(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    const float k = static_cast<float>(kind);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({c[0], {uv0.x, uv0.y}, rgba, k});
    vertices_.push_back({c[1], {uv1.x, uv0.y}, rgba, k});
    vertices_.push_back({c[2], {uv1.x, uv1.y}, rgba, k});
    vertices_.push_back({c[3], {uv0.x, uv1.y}, rgba, k});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount += 6;
    batches_.back().kinds |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
}

namespace {
constexpr int kGridSide = 16; // cells per side of the grid over the list's quads

bool overlap(const glm::vec2& aMin, const glm::vec2& aMax, const glm::vec2& bMin, const glm::vec2& bMax) {
    // quads that only share an edge cover no pixel twice
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}
} // namespace

// Visits each grid cell the box touches, so a quad can turn up several times in one visit. The
// clamp puts a box on the far edge, which computes as cell 16, into cell 15.
template <typename Visit> void DrawList::visitCells(const Box& box, Visit visit) {
    const auto cell = [&](float v, int axis) {
        return std::clamp(static_cast<int>((v - gridMin_[axis]) / cellSize_[axis]), 0, kGridSide - 1);
    };
    for (int y = cell(box.min.y, 1); y <= cell(box.max.y, 1); ++y)
        for (int x = cell(box.min.x, 0); x <= cell(box.max.x, 0); ++x) visit(cells_[static_cast<std::size_t>(y * kGridSide + x)]);
}

// Joining the same run as an overlapped quad is allowed, since a run draws its quads in the order
// they joined. Bar, text on it, a second bar elsewhere, text on that: the second bar joins run 0
// and its text run 1, two runs instead of four.
std::size_t DrawList::runFor(std::uint32_t quad, QuadKind kind, const Texture* texture) {
    const Box& box = boxes_[quad];
    std::size_t after = 0; // the first run it may join: none before holds a quad it overlaps drawn later
    visitCells(box, [&](const std::vector<std::uint32_t>& cell) {
        for (std::uint32_t other : cell)
            if (overlap(box.min, box.max, boxes_[other].min, boxes_[other].max)) after = std::max(after, runOf_[other]);
    });
    for (std::size_t r = after; r < runCount_; ++r)
        if (runs_[r].kind == kind && runs_[r].texture == texture) return r;
    // Runs past runCount_ are left from earlier calls and are reused, which keeps the memory of
    // their quad lists.
    if (runCount_ == runs_.size()) runs_.emplace_back();
    Run& run = runs_[runCount_];
    run.kind = kind;
    run.texture = texture;
    run.quads.clear();
    return runCount_++;
}

// Tests each quad of runs from up to, but not including, to against the whole run's box first, and
// goes through the run's own quads only on a hit.
bool DrawList::overlapsAny(const Run& run, const Box& runBox, std::size_t from, std::size_t to) const {
    for (std::size_t r = from; r < to; ++r)
        for (std::uint32_t other : runs_[r].quads) {
            const Box& b = boxes_[other];
            if (!overlap(runBox.min, runBox.max, b.min, b.max)) continue;
            for (std::uint32_t q : run.quads)
                if (overlap(boxes_[q].min, boxes_[q].max, b.min, b.max)) return true;
        }
    return false;
}

void DrawList::mergeRuns() {
    // A quad goes into the earliest run it may, so a run begun early (text no bar covers) may be
    // drawn as well with a later run of its kind.
    for (std::size_t r = 0; r < runCount_; ++r) {
        Run& run = runs_[r];
        std::size_t next = r + 1;
        while (next < runCount_ && (runs_[next].kind != run.kind || runs_[next].texture != run.texture)) ++next;
        if (next == runCount_ || run.quads.empty()) continue;
        Box box{boxes_[run.quads.front()].min, boxes_[run.quads.front()].max};
        for (std::uint32_t q : run.quads) {
            box.min = glm::min(box.min, boxes_[q].min);
            box.max = glm::max(box.max, boxes_[q].max);
        }
        // Moving the run later would draw it above everything in between, so one overlap there
        // keeps it in place.
        if (overlapsAny(run, box, r + 1, next)) continue;
        std::vector<std::uint32_t>& into = runs_[next].quads;
        into.insert(into.begin(), run.quads.begin(), run.quads.end()); // they came first
        // The emptied run keeps its slot so that the other runs' numbers hold; groupByKind skips
        // it. A merged run may move on again when the loop reaches it.
        run.quads.clear();
    }
}

void DrawList::groupByKind() {
    const std::size_t quads = vertices_.size() / 4;
    if (quads == 0) return;
    boxes_.resize(quads);
    runOf_.resize(quads);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (std::size_t q = 0; q < quads; ++q) {
        Box& b = boxes_[q];
        b.min = b.max = glm::vec2(vertices_[q * 4].position);
        for (std::size_t k = 1; k < 4; ++k) {
            b.min = glm::min(b.min, glm::vec2(vertices_[q * 4 + k].position));
            b.max = glm::max(b.max, glm::vec2(vertices_[q * 4 + k].position));
        }
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
    }
    gridMin_ = lo;
    // A list with no extent on one axis would give cells of size 0 and a division by zero in
    // visitCells.
    cellSize_ = glm::max((hi - lo) / static_cast<float>(kGridSide), glm::vec2(1e-3f));
    cells_.resize(static_cast<std::size_t>(kGridSide * kGridSide));
    for (std::vector<std::uint32_t>& cell : cells_) cell.clear();
    runCount_ = 0;
    for (const DrawBatch& batch : batches_)
        for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6) {
            const std::uint32_t q = indices_[i] / 4;
            const auto kind = static_cast<QuadKind>(static_cast<int>(vertices_[q * 4].kind));
            // A glyph or plain quad may sit in a batch that carries another quad's texture;
            // passing null keeps that from splitting its run.
            const std::size_t r = runFor(q, kind, kind == QuadKind::Textured ? batch.texture : nullptr);
            runs_[r].quads.push_back(q);
            runOf_[q] = r;
            // The quad enters the grid only after its run is chosen, so runFor compares it with
            // earlier quads alone.
            visitCells(boxes_[q], [&](std::vector<std::uint32_t>& cell) { cell.push_back(q); });
        }
    mergeRuns();
    // The old indices and batches gave the drawing order above, so they can go only now.
    indices_.clear();
    batches_.clear();
    for (std::size_t r = 0; r < runCount_; ++r) {
        const Run& run = runs_[r];
        if (run.quads.empty()) continue;
        batches_.push_back({run.texture, static_cast<std::uint32_t>(indices_.size()), static_cast<std::uint32_t>(run.quads.size() * 6),
                            static_cast<std::uint8_t>(1u << static_cast<unsigned>(run.kind))});
        for (std::uint32_t q : run.quads) {
            const std::uint32_t base = q * 4;
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

} // namespace platform
