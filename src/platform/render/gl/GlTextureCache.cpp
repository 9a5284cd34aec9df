/*
 * Turns textures and the glyph atlas into GL textures on demand, one entry per texture id. A
 * lookup creates the GL name once, then uploads pixels when the stored version differs from the
 * source's. Lookups return a name and may bind it while uploading, always on the active texture
 * unit, so a caller picks the unit first and does its own binding. Purging drops single entries,
 * while releasing empties the whole cache.
 */
#include "render/gl/GlTextureCache.h"

#include "render/Texture.h"
#include "ui/GlyphAtlas.h"

namespace platform {
namespace {
void upload(GLuint name, const Texture& t) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels());
    const GLint mag = t.linearFilter ? GL_LINEAR : GL_NEAREST;
    const GLint min = !t.linearFilter ? GL_NEAREST : t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
} // namespace

GlTextureCache::~GlTextureCache() { release(); }

GLuint GlTextureCache::white() {
    if (!white_) {
        const unsigned char px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GLuint GlTextureCache::get(const Texture* texture) {
    if (!texture) return white();
    Entry& e = entries_[texture->id()];
    if (!e.name) {
        glGenTextures(1, &e.name);
        // An object that no shared_ptr owns yields an empty weak_ptr, which already counts as
        // expired. Noting that here keeps purge() from taking such a texture for a dead one.
        e.owner = texture->weak_from_this();
        e.tracked = !e.owner.expired();
    }
    if (e.version != texture->version()) {
        upload(e.name, *texture);
        e.version = texture->version();
    }
    return e.name;
}

GLuint GlTextureCache::glyphs(const GlyphAtlas& atlas) {
    if (!glyphs_) {
        glGenTextures(1, &glyphs_);
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (glyphVersion_ != atlas.version()) {
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        // The atlas has one byte per pixel, so its rows need not be a multiple of 4 bytes long:
        // under the alignment of 4 that upload() sets, rows of 510 bytes would be read as 512.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels());
        glyphVersion_ = atlas.version();
    }
    return glyphs_;
}

void GlTextureCache::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // a texture never held by a shared_ptr cannot be tracked and is kept
        if (it->second.tracked && it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlTextureCache::release() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.name);
    entries_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (glyphs_) glDeleteTextures(1, &glyphs_);
    // Zeroed names make a second release(), such as the destructor's, do nothing. The version goes
    // back too, or an unchanged atlas would not be uploaded into a new texture.
    white_ = glyphs_ = 0;
    glyphVersion_ = 0;
}

} // namespace platform
