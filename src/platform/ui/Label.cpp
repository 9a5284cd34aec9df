/*
 * Lays out a label's text and draws it as glyph quads, shadow first. Each populate() gathers
 * everything the layout depends on, and laidOut() returns the stored block when neither that nor
 * the text has changed. Otherwise it parses and lays out afresh, shrinking the font if autoSize is
 * on.
 */
#include "ui/Label.h"

#include "core/Transform.h"
#include "ui/GlyphAtlas.h"
#include "ui/RectTransform.h"

namespace platform {

// The atlas version is included because a restarted atlas invalidates the texture coordinates
// stored in the block.
Label::LayoutInput Label::inputOf(const Rect& bounds, const glm::vec4& base, float pixelsPerUnit) const {
    return {base, pixelsPerUnit, bounds, fontSize, minFontSize, lineSpacing, bold, richText, wrap, autoSize, alignment,
            GlyphAtlas::shared().version()};
}

const TextBlock& Label::laidOut(const LayoutInput& input, float& size) const {
    if (input == laidOutFrom_ && text_ == laidOutText_) {
        size = blockFontSize_;
        return block_;
    }
    GlyphAtlas& atlas = GlyphAtlas::shared();
    size = input.fontSize;
    // Each round takes off a tenth: 48, 43.2, 38.88 and so on, with the last step held at
    // minFontSize. That size is accepted even if the text still overflows, which ends the loop.
    for (;;) {
        const std::vector<TextRun> runs = RichText::parse(text_, input.base, input.bold, size, input.richText);
        block_ = TextLayout::layout(runs, atlas, size, input.pixelsPerUnit, input.bounds, input.alignment, input.wrap,
                                    input.lineSpacing);
        // Half a unit of overflow is tolerated in each direction.
        const bool fits = block_.size.x <= input.bounds.width + 0.5f && block_.size.y <= input.bounds.height + 0.5f;
        if (!input.autoSize || fits || size <= input.minFontSize) break;
        size = std::max(input.minFontSize, size * 0.9f);
    }
    laidOutFrom_ = input;
    laidOutText_ = text_;
    // the glyphs it placed in the atlas are part of the layout, not a change to it
    laidOutFrom_.atlasVersion = atlas.version();
    blockFontSize_ = size;
    return block_;
}

void Label::populate(DrawList& out, float pixelsPerUnit) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    const Rect bounds = rt->rect();
    const glm::vec4 base = drawColor();

    float size = 0.0f;
    const TextBlock& block = laidOut(inputOf(bounds, base, pixelsPerUnit), size);

    // The block is in the label's own space, so an object that merely moves needs a new matrix but
    // no new layout.
    const glm::mat4 world = transform().localToWorldMatrix();
    auto draw = [&](glm::vec2 offset, const glm::vec4* color) {
        for (const PlacedGlyph& g : block.glyphs) {
            const Rect r{g.rect.x + offset.x, g.rect.y + offset.y, g.rect.width, g.rect.height};
            auto at = [&](float x, float y) { return glm::vec3(world * glm::vec4(x, y, 0.0f, 1.0f)); };
            // The shadow replaces a glyph's colour but multiplies its alpha, so it fades along
            // with the text.
            const glm::vec4 c = color ? glm::vec4(glm::vec3(*color), color->w * g.color.w) : g.color;
            out.glyph({at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height), at(r.x, r.y + r.height)},
                      g.uv0, g.uv1, c);
        }
    };
    // Drawn first to lie under the text. The offset shrinks with the font: at size 24 from a
    // fontSize of 48, an offset of -4 becomes -2.
    if (shadowColor.w > 0.0f) draw(shadowOffset * (size / fontSize), &shadowColor);
    draw(glm::vec2(0.0f), nullptr);
}

} // namespace platform
