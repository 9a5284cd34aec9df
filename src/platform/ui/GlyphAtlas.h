#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace platform {

struct Glyph {
    glm::vec2 uv0{0.0f}, uv1{0.0f}; // bottom-left and top-right in the atlas
    glm::vec2 size{0.0f};           // bitmap size in pixels
    glm::vec2 offset{0.0f};         // bitmap's bottom-left from the pen on the baseline
    float advance = 0.0f;
};

struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f; // negative: below the baseline
    float lineHeight = 0.0f;
};

// DejaVu Sans (regular and bold) rendered by SDL_ttf into one single-channel atlas, a glyph at a
// time as text asks for it, at the exact pixel size it is drawn at. A full atlas starts over, so
// glyphs are handed out as copies and text is laid out afresh every frame.
class GlyphAtlas {
public:
    static GlyphAtlas& shared();
    ~GlyphAtlas();

    // False when the character has nothing to draw (no font, or a blank such as a space); the
    // advance is set either way. A copy: the atlas may start over on the next call.
    bool glyph(char32_t c, int pixelSize, bool bold, Glyph& out);
    float advance(char32_t c, int pixelSize, bool bold);
    float kerning(char32_t left, char32_t right, int pixelSize, bool bold);
    FontMetrics metrics(int pixelSize, bool bold);

    int size() const;
    const std::uint8_t* pixels() const;
    std::uint64_t version() const;

private:
    GlyphAtlas();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
