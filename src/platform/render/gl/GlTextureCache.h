#pragma once
// Private to the GL renderer: includes GL.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform {

class Texture;
class GlyphAtlas;

// GL copies of our textures, uploaded again when a texture's version changes and dropped once
// the texture itself is gone. Also holds the glyph atlas and a white texture for untextured draws.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint get(const Texture* texture); // white for null
    GLuint glyphs(const GlyphAtlas& atlas);
    // Deletes the GL textures of textures that no longer exist.
    void purge();
    void release();

private:
    struct Entry {
        GLuint name = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> owner;
        bool tracked = false;
    };
    GLuint white();

    std::unordered_map<std::uint64_t, Entry> entries_;
    GLuint white_ = 0;
    GLuint glyphs_ = 0;
    std::uint64_t glyphVersion_ = 0;
};

} // namespace platform
