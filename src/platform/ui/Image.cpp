/*
 * Turns an image's rectangle, sprite and colour into quads for the draw list. populate() first
 * fits the rectangle to the sprite's aspect if asked, then either hands over to populateSliced()
 * for up to nine quads or emits a single one, cut down when the image is filled. Without a sprite
 * it draws a plain coloured rectangle.
 */
#include "ui/Image.h"

#include <algorithm>

#include "core/Transform.h"
#include "ui/RectTransform.h"

namespace platform {

// Clamped so that the cut made in populate() stays inside the rectangle.
void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::populate(DrawList& out, float) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const glm::mat4 world = transform().localToWorldMatrix();
    const glm::vec4 c = drawColor();
    const Texture* texture = sprite_ ? sprite_->texture().get() : nullptr;
    // The largest centred rectangle of the sprite's shape is used: a 200×100 sprite in a 300×300
    // rectangle is drawn 300×150. The height checks keep both divisions from dividing by zero.
    if (sprite_ && preserveAspect && sprite_->rect().height > 0.0f && r.height > 0.0f) {
        const float aspect = sprite_->rect().width / sprite_->rect().height;
        glm::vec2 size = r.width / r.height > aspect ? glm::vec2(r.height * aspect, r.height) : glm::vec2(r.width, r.width / aspect);
        r = {r.center().x - size.x * 0.5f, r.center().y - size.y * 0.5f, size.x, size.y};
    }
    // Slicing needs a sprite for its borders; a sliced image without one falls through to the
    // single plain quad.
    if (type == ImageType::Sliced && sprite_) {
        populateSliced(out, world, r, c);
        return;
    }
    glm::vec2 f0(0.0f), f1(1.0f); // the shown part, as fractions of the rectangle and the sprite
    if (type == ImageType::Filled) {
        if (fillAmount_ <= 0.0f) return;
        if (fillOrigin == FillOrigin::Left) f1.x = fillAmount_;
        else f0.x = 1.0f - fillAmount_;
    }
    // The same fractions cut the rectangle and the sprite, so the sprite is uncovered rather than
    // squeezed. Filled to 0.25 from the right, a 200-wide image starts 150 in and is 50 wide.
    Rect shown{r.x + r.width * f0.x, r.y, r.width * (f1.x - f0.x), r.height};
    glm::vec2 uv0 = sprite_ ? sprite_->uv(f0) : glm::vec2(0.0f), uv1 = sprite_ ? sprite_->uv(f1) : glm::vec2(1.0f);
    emit(out, world, shown, uv0, uv1, c, texture);
}

void Image::populateSliced(DrawList& out, const glm::mat4& world, Rect r, const glm::vec4& color) const {
    const Sprite& s = *sprite_;
    const glm::vec4 b = s.border(); // left, bottom, right, top in sprite pixels
    // A multiplier of 2 halves the drawn border; zero or less counts as 1.
    const float unit = pixelsPerUnitMultiplier > 0.0f ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    glm::vec4 size = b * unit;
    // A rectangle smaller than the borders shrinks them evenly.
    const float fx = size.x + size.z > r.width ? r.width / (size.x + size.z) : 1.0f;
    const float fy = size.y + size.w > r.height ? r.height / (size.y + size.w) : 1.0f;
    // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, which leaves the
    // middle column empty.
    size *= glm::vec4(fx, fy, fx, fy);
    const float xs[4] = {r.x, r.x + size.x, r.x + r.width - size.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + size.y, r.y + r.height - size.w, r.y + r.height};
    const Rect sr = s.rect();
    // Texture cuts use the unscaled border, so a shrunken corner still shows the sprite's whole
    // corner.
    const float us[4] = {0.0f, b.x / sr.width, 1.0f - b.z / sr.width, 1.0f};
    const float vs[4] = {0.0f, b.y / sr.height, 1.0f - b.w / sr.height, 1.0f};
    // a one-colour middle (most of a panel's pixels) is drawn plain: nothing to sample
    const std::optional<glm::vec4> middle = s.solidMiddle();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as those of a missing border or a squeezed-out
            // middle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const bool plain = middle && i == 1 && j == 1;
            emit(out, world, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, s.uv({us[i], vs[j]}),
                 s.uv({us[i + 1], vs[j + 1]}), plain ? color * *middle : color, plain ? nullptr : s.texture().get());
        }
}

} // namespace platform
