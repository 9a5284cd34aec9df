/*
 * Fills the sprite list on the first call of all() and returns that same list afterwards, while
 * at() turns a number outside a list into null.
 */
#include "levels/FrameSprites.h"

#include "platform/render/SpriteLibrary.h"

using namespace platform;

const std::vector<std::shared_ptr<Sprite>>& FrameSprites::all() {
    static const std::vector<std::shared_ptr<Sprite>> sprites = [] {
        std::vector<std::shared_ptr<Sprite>> list(SpriteLibrary::frameCount);
        for (int n = 1; n < SpriteLibrary::frameCount; ++n) list[n] = SpriteLibrary::frame(n);
        return list;
    }();
    return sprites;
}

std::shared_ptr<Sprite> FrameSprites::at(const std::vector<std::shared_ptr<Sprite>>& sprites, int number) {
    // The cast keeps the comparison between signed numbers.
    if (number < 0 || number >= static_cast<int>(sprites.size())) return nullptr;
    return sprites[number];
}
