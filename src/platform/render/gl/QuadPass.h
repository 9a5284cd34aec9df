#pragma once
// Private to the GL renderer: includes GL.
#include <GLES3/gl3.h>

#include <string>

#include <glm/glm.hpp>

#include "render/Renderer.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GlTextureCache.h"

namespace platform {

class DrawList;
class GlyphAtlas;

// Draws a DrawList: one call per batch, blended, with the glyph atlas beside each batch's texture.
// Each batch is drawn by the variant of the program that samples only what its quads need.
class QuadPass {
public:
    bool init(std::string& error);
    void release();
    void draw(const DrawList& list, const glm::mat4& viewProj, GlTextureCache& textures, const GlyphAtlas& glyphs,
              RenderStats& stats);

private:
    // by the batch's kinds: bit 0 textured quads, bit 1 glyphs
    GlProgram programs_[4];
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
};

} // namespace platform
