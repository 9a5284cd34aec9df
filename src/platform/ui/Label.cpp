#include "ui/Label.h"

#include "core/Transform.h"
#include "ui/GlyphAtlas.h"
#include "ui/RectTransform.h"

namespace platform {

void Label::populate(DrawList& out, float pixelsPerUnit) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    GlyphAtlas& atlas = GlyphAtlas::shared();
    const Rect bounds = rt->rect();
    const glm::vec4 base = drawColor();

    float size = fontSize;
    std::vector<TextRun> runs;
    TextBlock block;
    for (;;) {
        runs = RichText::parse(text_, base, bold, size, richText);
        block = TextLayout::layout(runs, atlas, size, pixelsPerUnit, bounds, alignment, wrap, lineSpacing);
        const bool fits = block.size.x <= bounds.width + 0.5f && block.size.y <= bounds.height + 0.5f;
        if (!autoSize || fits || size <= minFontSize) break;
        size = std::max(minFontSize, size * 0.9f);
    }

    const glm::mat4 world = transform().localToWorldMatrix();
    auto draw = [&](glm::vec2 offset, const glm::vec4* color) {
        for (const PlacedGlyph& g : block.glyphs) {
            const Rect r{g.rect.x + offset.x, g.rect.y + offset.y, g.rect.width, g.rect.height};
            auto at = [&](float x, float y) { return glm::vec3(world * glm::vec4(x, y, 0.0f, 1.0f)); };
            const glm::vec4 c = color ? glm::vec4(glm::vec3(*color), color->w * g.color.w) : g.color;
            out.glyph({at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height), at(r.x, r.y + r.height)},
                      g.uv0, g.uv1, c);
        }
    };
    if (shadowColor.w > 0.0f) draw(shadowOffset * (size / fontSize), &shadowColor);
    draw(glm::vec2(0.0f), nullptr);
}

} // namespace platform
