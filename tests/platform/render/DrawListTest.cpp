#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

using platform::DrawList;
using platform::QuadKind;
using platform::Texture;

namespace {

struct Quad {
    glm::vec2 min, max;
    QuadKind kind;
    const Texture* texture; // textured quads only
};

void add(DrawList& list, const Quad& q) {
    const DrawList::Corners c{glm::vec3(q.min.x, q.min.y, 0), glm::vec3(q.max.x, q.min.y, 0), glm::vec3(q.max.x, q.max.y, 0),
                              glm::vec3(q.min.x, q.max.y, 0)};
    if (q.kind == QuadKind::Glyph) list.glyph(c, {0, 0}, {1, 1}, {1, 1, 1, 1});
    else list.quad(c, {0, 0}, {1, 1}, {1, 1, 1, 1}, q.kind == QuadKind::Textured ? q.texture : nullptr);
}

bool overlap(const Quad& a, const Quad& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Groups `quads` and checks that the picture stays the same: each quad drawn once, by a batch of its
// own kind and texture, and after every earlier quad it overlaps. Returns the number of batches.
std::size_t groupAndCheck(const std::vector<Quad>& quads) {
    DrawList list;
    for (const Quad& q : quads) add(list, q);
    list.groupByKind();
    std::vector<int> drawnAt(quads.size(), -1);
    int order = 0;
    for (const platform::DrawBatch& b : list.batches()) {
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6) {
            const std::uint32_t q = list.indices()[i] / 4;
            EXPECT_EQ(drawnAt[q], -1) << "quad " << q << " drawn twice";
            drawnAt[q] = order++;
            EXPECT_EQ(b.kinds, 1u << static_cast<unsigned>(quads[q].kind)) << "quad " << q;
            if (quads[q].kind == QuadKind::Textured) {
                EXPECT_EQ(b.texture, quads[q].texture) << "quad " << q;
            }
        }
    }
    for (std::size_t a = 0; a < quads.size(); ++a) {
        EXPECT_NE(drawnAt[a], -1) << "quad " << a << " left out";
        for (std::size_t b = a + 1; b < quads.size(); ++b)
            if (overlap(quads[a], quads[b])) {
                EXPECT_LT(drawnAt[a], drawnAt[b]) << "quads " << a << " and " << b << " swapped";
            }
    }
    return list.batches().size();
}

TEST(DrawListTest, GroupingByKindKeepsTheOrderOfOverlappingQuadsInFewBatches) {
    const auto sprites = std::make_shared<Texture>(1, 1);
    const Texture* t = sprites.get();
    // a screen's top: a caption over nothing, a bar, text on the bar, buttons on the bar with text
    // on them and an icon over one button's text
    const std::vector<Quad> screen = {
        {{100, 300}, {200, 320}, QuadKind::Glyph, nullptr},
        {{0, 800}, {500, 900}, QuadKind::Plain, nullptr},
        {{200, 850}, {260, 870}, QuadKind::Glyph, nullptr},
        {{10, 810}, {100, 890}, QuadKind::Textured, t},
        {{20, 840}, {90, 860}, QuadKind::Glyph, nullptr},
        {{400, 810}, {490, 890}, QuadKind::Textured, t},
        {{410, 840}, {480, 860}, QuadKind::Glyph, nullptr},
        {{470, 850}, {495, 880}, QuadKind::Textured, t},
        // edge to edge: no pixel is covered twice, so the order between them is free
        {{100, 810}, {150, 890}, QuadKind::Plain, nullptr},
    };
    EXPECT_EQ(groupAndCheck(screen), 4u) << "bars, buttons, all text, the icon";

    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0.0f, 400.0f), size(1.0f, 120.0f);
    const auto other = std::make_shared<Texture>(1, 1);
    for (int round = 0; round < 20; ++round) {
        std::vector<Quad> quads;
        for (int i = 0; i < 60; ++i) {
            const glm::vec2 min(at(random), at(random));
            const auto kind = static_cast<QuadKind>(random() % 3);
            quads.push_back({min, min + glm::vec2(size(random), size(random)), kind, random() % 2 ? t : other.get()});
        }
        groupAndCheck(quads);
    }
}

} // namespace
