/*
 * Rasterises characters on demand into one square coverage bitmap and remembers, per character,
 * pixel size and weight, where each one landed. A lookup goes through Impl::entry(): a miss opens
 * the font if needed, renders the character, crops it to its covered pixels and has place() find
 * room row by row. When no room is left the bitmap and the cache are emptied together, which makes
 * texture coordinates handed out earlier meaningless. The version rises with every change to the
 * pixels, and Label compares it to know when a layout is stale.
 */
#include "ui/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/Log.h"

namespace platform {
namespace {
constexpr int kAtlasSize = 2048;
constexpr int kPad = 2;
const char* const kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// The cached outcome for one character. Failures and blanks are cached too, with drawable false,
// so they are not rendered again until the atlas starts over.
struct GlyphEntry {
    bool drawable = false;
    Glyph glyph;
};
// Bit 0 holds the weight, bits 1 to 15 the size, and the character starts at bit 16: 'A' (65) at
// 32 px bold gives 65 * 65536 + 64 + 1 = 4259905. px has to stay within 0 to 32767, or it runs
// into the character's bits and two glyphs could share a key.
std::uint64_t glyphKey(char32_t c, int px, bool bold) {
    return (static_cast<std::uint64_t>(c) << 16) | (static_cast<std::uint64_t>(px) << 1) | (bold ? 1u : 0u);
}
} // namespace

struct GlyphAtlas::Impl {
    bool initTried = false;
    bool ttfReady = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::unordered_map<std::uint64_t, GlyphEntry> glyphs;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    std::uint64_t version = 1;
    int penX = kPad, penY = kPad, rowHeight = 0;

    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if
    // the start succeeded.
    ~Impl() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (ttfReady) TTF_Quit();
    }

    // Starts SDL_ttf on the first request and tries only once: after a failure every call returns
    // null without another attempt.
    TTF_Font* font(int px, bool bold) {
        if (!initTried) {
            initTried = true;
            ttfReady = TTF_Init() == 0;
            if (!ttfReady) Log::warning("text: SDL_ttf did not start: ", TTF_GetError());
        }
        if (!ttfReady) return nullptr;
        auto key = std::make_pair(px, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(kFontFiles[bold ? 1 : 0], px);
        if (!f) Log::warning("text: cannot open ", kFontFiles[bold ? 1 : 0], ": ", TTF_GetError());
        else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // A null is stored as well, so a font that cannot be opened is logged once per size and
        // weight instead of once per glyph.
        fonts[key] = f;
        return f;
    }

    // The cache must go with the pixels, since its entries point at places that are about to be
    // reused. Open fonts are kept.
    void startOver() {
        std::fill(pixels.begin(), pixels.end(), 0);
        glyphs.clear();
        penX = penY = kPad;
        rowHeight = 0;
        ++version;
    }

    // Room for a w×h bitmap; the atlas starts over when it is full.
    bool place(int w, int h, int& x, int& y) {
        // A bitmap over 2044 pixels in either direction would not fit even an empty atlas, so it
        // is refused before it can wipe the others.
        if (w + 2 * kPad > kAtlasSize || h + 2 * kPad > kAtlasSize) return false;
        // Glyphs fill rows from left to right. A 20×30 glyph placed at (2, 2) moves the pen to x =
        // 24; if it was the tallest of its row, the next row begins at y = 2 + 30 + 2 = 34.
        if (penX + w + kPad > kAtlasSize) {
            penX = kPad;
            penY += rowHeight + kPad;
            rowHeight = 0;
        }
        // After starting over the pen is back in the first corner, where the size check above
        // guarantees room.
        if (penY + h + kPad > kAtlasSize) startOver();
        x = penX;
        y = penY;
        penX += w + kPad;
        rowHeight = std::max(rowHeight, h);
        return true;
    }

    GlyphEntry render(char32_t c, int px, bool bold) {
        GlyphEntry entry;
        TTF_Font* f = font(px, bold);
        if (!f) return entry;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) return entry;
        // Stored before rasterising, so a space, or a glyph that fails further on, still moves the
        // pen.
        entry.glyph.advance = static_cast<float>(advance);
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
        if (!s) return entry;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return entry;
        // The rendered line is ascent tall above the baseline and starts at min(0, minx): crop
        // it to the covered pixels and remember where they sit relative to the pen.
        const auto* rows = static_cast<const std::uint8_t*>(argb->pixels);
        // ARGB8888 is a packed 32-bit format, so alpha is byte 3 of a pixel on a little-endian
        // machine. Rows are stepped by pitch because they may be padded.
        auto alpha = [&](int x, int y) { return rows[y * argb->pitch + x * 4 + 3]; };
        // The box starts inside out; x1 still at -1 after the scan means that no pixel was
        // covered.
        int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x); x1 = std::max(x1, x);
                    y0 = std::min(y0, y); y1 = std::max(y1, y);
                }
        int ax = 0, ay = 0;
        if (x1 >= 0 && place(x1 - x0 + 1, y1 - y0 + 1, ax, ay)) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            // atlas rows run bottom to top like every texture of ours
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[static_cast<std::size_t>(ay + (h - 1 - y)) * kAtlasSize + ax + x] = alpha(x0 + x, y0 + y);
            const float inv = 1.0f / kAtlasSize;
            entry.drawable = true;
            entry.glyph.size = {w, h};
            entry.glyph.uv0 = glm::vec2(ax, ay) * inv;
            entry.glyph.uv1 = glm::vec2(ax + w, ay + h) * inv;
            // Surface rows count down from the ascent line, so the baseline lies at row
            // TTF_FontAscent. With an ascent of 30 and the last covered row at 35, the bottom edge
            // is 30 - 36 = -6, six pixels below the baseline.
            entry.glyph.offset = {static_cast<float>(std::min(0, minx) + x0),
                                  static_cast<float>(TTF_FontAscent(f) - (y1 + 1))};
            ++version;
        }
        SDL_FreeSurface(argb);
        return entry;
    }

    // The returned reference lasts only until a later miss starts the atlas over and clears the
    // map, so callers copy what they need at once.
    const GlyphEntry& entry(char32_t c, int px, bool bold) {
        const std::uint64_t key = glyphKey(c, px, bold);
        if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
        GlyphEntry e = render(c, px, bold); // may start the atlas over
        // The map is touched only after rendering: a slot taken beforehand would be destroyed if
        // place() cleared the map.
        return glyphs[key] = e;
    }
};

GlyphAtlas::GlyphAtlas() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

bool GlyphAtlas::glyph(char32_t c, int px, bool bold, Glyph& out) {
    const GlyphEntry& e = impl_->entry(c, px, bold);
    out = e.glyph;
    return e.drawable;
}

// Measuring goes through the same cache, so it can rasterise the glyph and even start the atlas
// over.
float GlyphAtlas::advance(char32_t c, int px, bool bold) { return impl_->entry(c, px, bold).glyph.advance; }

float GlyphAtlas::kerning(char32_t left, char32_t right, int px, bool bold) {
    TTF_Font* f = impl_->font(px, bold);
    return f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(left), static_cast<Uint32>(right))) : 0.0f;
}

FontMetrics GlyphAtlas::metrics(int px, bool bold) {
    TTF_Font* f = impl_->font(px, bold);
    // Without a font, text still gets plausible proportions: 50 px yields ascent 40, descent -10
    // and line height 60.
    if (!f) return {static_cast<float>(px) * 0.8f, -static_cast<float>(px) * 0.2f, static_cast<float>(px) * 1.2f};
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

int GlyphAtlas::size() const { return kAtlasSize; }
// The buffer is never resized, so the pointer stays the same while the contents change.
const std::uint8_t* GlyphAtlas::pixels() const { return impl_->pixels.data(); }
std::uint64_t GlyphAtlas::version() const { return impl_->version; }

} // namespace platform
