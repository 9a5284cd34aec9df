#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "render/Rect.h"
#include "ui/RichText.h"

namespace platform {

class GlyphAtlas;

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct PlacedGlyph {
    Rect rect; // in the label's own units
    glm::vec2 uv0, uv1;
    glm::vec4 color;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f}; // of the laid-out text
};

// Places the glyphs of styled runs in a rectangle: lines break at '\n' and, when wrapping, at
// spaces before the width is exceeded; lines are aligned horizontally and the block vertically.
// Sizes are in the label's units; pixelsPerUnit picks the glyph size that is drawn one to one.
class TextLayout {
public:
    static TextBlock layout(const std::vector<TextRun>& runs, GlyphAtlas& atlas, float fontSize, float pixelsPerUnit,
                            Rect bounds, TextAlign align, bool wrap, float lineSpacing);
};

} // namespace platform
