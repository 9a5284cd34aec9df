/*
 * Draws a list of blended quads, batch by batch, from one vertex and one index buffer refilled on
 * each call. init() records the vertex layout once in a vertex array, and draw() then only
 * replaces buffer contents and picks a program for each batch. Batches run in list order, so later
 * quads blend over earlier ones.
 */
#include "render/gl/QuadPass.h"

#include <cstddef>

#include "render/DrawList.h"
#include "render/gl/Shaders.h"
#include "ui/GlyphAtlas.h"

namespace platform {

bool QuadPass::init(std::string& error) {
    // The variant number is a bit mask: bit 0 for textures, bit 1 for glyphs, so 3 has both
    // defines. draw() builds the same number from a batch's kinds.
    for (int variant = 0; variant < 4; ++variant) {
        std::string defines;
        if (variant & 1) defines += "#define TEXTURED\n";
        if (variant & 2) defines += "#define GLYPHS\n";
        if (!programs_[variant].build(shaders::kQuadVertex, shaders::kQuadFragment, error, defines)) return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The vertex array remembers this binding, so it must already be bound here, and draw() need
    // not bind the index buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, kind)));
    glBindVertexArray(0);
    return true;
}

void QuadPass::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
    vao_ = vertices_ = indices_ = 0;
}

void QuadPass::draw(const DrawList& list, const glm::mat4& viewProj, GlTextureCache& textures, const GlyphAtlas& glyphs,
                    RenderStats& stats) {
    if (list.empty()) return;
    // Must precede the uploads: the index data goes to the element buffer belonging to the bound
    // vertex array.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures.glyphs(glyphs));
    // Back to unit 0 before the loop, where textures.get() and the batch's own binding would
    // otherwise displace the glyph atlas on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    GlProgram* current = nullptr;
    for (const DrawBatch& b : list.batches()) {
        // One batch may mix kinds. With both bits set, the index is 1 | 2 = 3, the program that
        // handles both.
        const bool textured = (b.kinds & (1u << static_cast<unsigned>(QuadKind::Textured))) != 0;
        const bool glyph = (b.kinds & (1u << static_cast<unsigned>(QuadKind::Glyph))) != 0;
        GlProgram& program = programs_[(textured ? 1 : 0) | (glyph ? 2 : 0)];
        if (&program != current) {
            current = &program;
            program.use();
            program.set("uViewProj", viewProj);
            program.set("uTexture", 0);
            program.set("uGlyphs", 1);
        }
        // A batch without a texture gets the white one.
        glBindTexture(GL_TEXTURE_2D, textures.get(b.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += b.indexCount / 3;
    }
    // Blending is left off, as MeshPass expects for its opaque groups.
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace platform
