/*
 * Checks that a nine-slice image draws its middle as a plain quad when the texels there are all
 * one colour, and from the texture otherwise. The first tests ask the sprite's solidMiddle()
 * directly, and the last looks at the quads Image::populate() emits. All build their bordered
 * sprites with slicedSprite().
 */
#include <memory>
#include <optional>

#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestScene.h"

namespace platform {
namespace {

// A 32×32 nine-slice sprite, 10 pixels of border all round, its middle one colour; `paint`
// changes texels before the sprite is made.
template <typename Paint> std::shared_ptr<Sprite> slicedSprite(Paint paint) {
    auto texture = std::make_shared<Texture>(32, 32, glm::u8vec4(40, 80, 120, 255));
    paint(*texture);
    // A border of 10 on each side of 32 leaves texels 10 to 21 as the middle.
    return std::make_shared<Sprite>(texture, Rect{0, 0, 32, 32}, "test", glm::vec4(10.0f));
}

// Texel (8, 16) belongs to the left border, two short of the middle, yet it must spoil the result
// because filtering can blend it in. Texel (1, 1) is too far away to matter.
TEST(SolidMiddleTest, OnlyAMiddleOfOneColourAsFarAsFilteringReachesIsSolid) {
    const glm::vec4 colour = glm::vec4(40, 80, 120, 255) / 255.0f;
    struct Case {
        const char* what;
        int x, y; // a texel painted white, or -1
        bool solid;
    };
    for (const Case& c : {Case{"all one colour", -1, -1, true}, Case{"a corner of the border, out of reach", 1, 1, true},
                          Case{"a texel in the middle", 16, 16, false},
                          Case{"a border texel a mipmapped read of the middle reaches", 8, 16, false}}) {
        auto sprite = slicedSprite([&](Texture& t) {
            if (c.x >= 0) t.setPixel(c.x, c.y, glm::vec4(1.0f));
        });
        const std::optional<glm::vec4> middle = sprite->solidMiddle();
        EXPECT_EQ(middle.has_value(), c.solid) << c.what;
        if (middle && c.solid) {
            EXPECT_EQ(*middle, colour) << c.what;
        }
    }
    auto unsliced = std::make_shared<Sprite>(std::make_shared<Texture>(8, 8, glm::u8vec4(255)), Rect{0, 0, 8, 8});
    EXPECT_FALSE(unsliced->solidMiddle()) << "a sprite without a border has no middle";
}

TEST(SolidMiddleTest, ATextureDrawnAgainIsLookedAtAgain) {
    auto sprite = slicedSprite([](Texture&) {});
    // Asking once before the change matters: an answer remembered from here must not survive
    // markChanged().
    ASSERT_TRUE(sprite->solidMiddle());
    sprite->texture()->setPixel(16, 16, glm::vec4(1.0f));
    sprite->texture()->markChanged();
    EXPECT_FALSE(sprite->solidMiddle());
}

using SlicedImageTest = testing::UiTestScene;

TEST_F(SlicedImageTest, ASolidMiddleIsDrawnPlainInTheImagesTintAndTheBorderFromTheTexture) {
    for (bool solid : {true, false}) {
        auto sprite = slicedSprite([&](Texture& t) {
            if (!solid) t.setPixel(16, 16, glm::vec4(1.0f));
        });
        RectTransform& rt = element("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        auto* image = rt.gameObject().addComponent<Image>();
        image->setSprite(sprite);
        image->type = ImageType::Sliced;
        image->setColor({1.0f, 0.5f, 1.0f, 1.0f});
        DrawList list;
        image->populate(list, 1.0f);
        ASSERT_EQ(list.vertices().size(), 9u * 4u) << "nine quads";
        // Quad 4 is the centre of the three by three grid, and with four vertices a quad it starts
        // at vertex 16.
        const DrawVertex& middle = list.vertices()[4 * 4]; // row by row from the bottom-left
        EXPECT_EQ(middle.kind, static_cast<float>(solid ? QuadKind::Plain : QuadKind::Textured)) << solid;
        if (solid) {
            // The tint multiplies the sprite's colour: green 80 * 0.5 = 40, while the other
            // channels keep 40, 120 and 255.
            EXPECT_EQ(glm::ivec4(middle.color), glm::ivec4(40, 40, 120, 255));
        }
        for (std::size_t q = 0; q < 9; ++q) {
            // The middle was checked above; the other eight quads stay textured in both rounds.
            if (q == 4) continue;
            EXPECT_EQ(list.vertices()[q * 4].kind, static_cast<float>(QuadKind::Textured)) << "border quad " << q;
        }
    }
}

} // namespace
} // namespace platform
