/*
 * Lays text out in passes over one array of chars: shaping gives each an advance, line breaking
 * turns advances into pen positions and index ranges, and measuring takes line heights from the
 * atlas. The order is fixed, since each pass reads what the one before stored. Only then is the
 * block's height known, which vertical alignment needs before glyphs can be placed. The y axis
 * points up, so lines step down by subtraction.
 */
#include "ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/GlyphAtlas.h"

namespace platform {
namespace {
struct Char {
    char32_t code;
    // Borrowed from the caller's runs, which must stay unchanged while the chars are in use.
    const TextRun* run;
    int pixels;
    float unitsPerPixel;
    float x = 0.0f; // pen position within its line
    float advance = 0.0f;
};

struct Line {
    std::size_t begin, end; // chars [begin, end)
    float width = 0.0f;
    float ascent = 0.0f, descent = 0.0f, height = 0.0f;
};

// Both helpers rely on the enum listing three columns per row: BottomLeft is 6, so column 0 and
// row 2.
int column(TextAlign a) { return static_cast<int>(a) % 3; } // 0 left, 1 centre, 2 right
int row(TextAlign a) { return static_cast<int>(a) / 3; }    // 0 top, 1 middle, 2 bottom

std::vector<Char> shape(const std::vector<TextRun>& runs, GlyphAtlas& atlas, float fontSize, float pixelsPerUnit) {
    std::vector<Char> chars;
    for (const TextRun& run : runs) {
        const float units = fontSize * run.sizeScale;
        // The scale below divides by the clamped size, so clamping changes sharpness but not
        // layout: 300 units at one pixel per unit use 256-pixel glyphs scaled by about 1.17.
        const int px = std::clamp(static_cast<int>(std::lround(units * pixelsPerUnit)), 4, 256);
        for (char32_t c : run.text) chars.push_back({c, &run, px, units / static_cast<float>(px)});
    }
    for (std::size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        if (c.code == U'\n') continue;
        c.advance = atlas.advance(c.code, c.pixels, c.run->bold) * c.unitsPerPixel;
        // The atlas is asked for kerning at one size and weight, so a pair that straddles a change
        // of either gets none.
        if (i > 0 && chars[i - 1].pixels == c.pixels && chars[i - 1].run->bold == c.run->bold)
            c.advance += atlas.kerning(chars[i - 1].code, c.code, c.pixels, c.run->bold) * c.unitsPerPixel;
    }
    return chars;
}

// Lines end at '\n' and, when wrapping, at the last space before the width runs out; the space
// that ends a line is not drawn. Sets each char's pen position within its line.
std::vector<Line> breakLines(std::vector<Char>& chars, float width, bool wrap) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (;;) {
        float x = 0.0f;
        // Forgotten at each new line, so a word too long for the width, with no space before it,
        // runs over instead of being split.
        std::size_t i = start, lastSpace = std::string::npos;
        for (; i < chars.size() && chars[i].code != U'\n'; ++i) {
            if (chars[i].code == U' ') lastSpace = i;
            if (wrap && x + chars[i].advance > width + 0.01f && lastSpace != std::string::npos && chars[i].code != U' ') {
                // Goes back to the space; the chars after it get new positions on the next line.
                // With width 50 and advances of 10, "abcd efg" overflows at 'e' and breaks at
                // index 4.
                i = lastSpace;
                break;
            }
            chars[i].x = x;
            x += chars[i].advance;
        }
        Line line{start, i};
        while (line.end > line.begin && chars[line.end - 1].code == U' ') --line.end;
        // Ends as the right edge of the last char kept, so trailing spaces do not shift centred or
        // right-aligned lines.
        for (std::size_t k = line.begin; k < line.end; ++k) line.width = chars[k].x + chars[k].advance;
        lines.push_back(line);
        // A final '\n' does not return here, so it adds an empty line; empty text also yields one
        // line.
        if (i >= chars.size()) return lines;
        start = i + 1;
    }
}

// Line heights come from the largest glyph size on the line; an empty line has the base size.
void measureLines(std::vector<Line>& lines, const std::vector<Char>& chars, GlyphAtlas& atlas, float fontSize,
                  float pixelsPerUnit, float lineSpacing) {
    const int basePx = std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 4, 256);
    for (Line& line : lines) {
        auto measure = [&](int px, float upp, bool bold) {
            FontMetrics m = atlas.metrics(px, bold);
            line.ascent = std::max(line.ascent, m.ascent * upp);
            line.descent = std::min(line.descent, m.descent * upp);
            line.height = std::max(line.height, m.lineHeight * upp * lineSpacing);
        };
        if (line.begin == line.end) measure(basePx, fontSize / static_cast<float>(basePx), false);
        for (std::size_t k = line.begin; k < line.end; ++k) measure(chars[k].pixels, chars[k].unitsPerPixel, chars[k].run->bold);
    }
}
} // namespace

TextBlock TextLayout::layout(const std::vector<TextRun>& runs, GlyphAtlas& atlas, float fontSize, float pixelsPerUnit,
                             Rect bounds, TextAlign align, bool wrap, float lineSpacing) {
    std::vector<Char> chars = shape(runs, atlas, fontSize, pixelsPerUnit);
    std::vector<Line> lines = breakLines(chars, bounds.width, wrap);
    measureLines(lines, chars, atlas, fontSize, pixelsPerUnit, lineSpacing);

    TextBlock block;
    float total = 0.0f; // from the first line's ascent to the last line's descent
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Two lines of height 24, ascent 16 and descent -4 total 24 + 20 = 44: spacing counts
        // between lines, not after the last.
        total += (k + 1 < lines.size()) ? lines[k].height : lines[k].ascent - lines[k].descent;
        block.size.x = std::max(block.size.x, lines[k].width);
    }
    block.size.y = total;

    float top = row(align) == 0 ? bounds.y + bounds.height
              : row(align) == 1 ? bounds.center().y + total * 0.5f
                                : bounds.y + total;
    for (const Line& line : lines) {
        const float baseline = top - line.ascent;
        const float left = column(align) == 0 ? bounds.x
                         : column(align) == 1 ? bounds.center().x - line.width * 0.5f
                                              : bounds.x + bounds.width - line.width;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars[k];
            Glyph g;
            // A char without a glyph draws nothing, but its advance is already in the later pen
            // positions, so its gap remains.
            if (!atlas.glyph(c.code, c.pixels, c.run->bold, g)) continue;
            Rect r{left + c.x + g.offset.x * c.unitsPerPixel, baseline + g.offset.y * c.unitsPerPixel,
                   g.size.x * c.unitsPerPixel, g.size.y * c.unitsPerPixel};
            block.glyphs.push_back({r, g.uv0, g.uv1, c.run->color});
        }
        top -= line.height;
    }
    return block;
}

} // namespace platform
