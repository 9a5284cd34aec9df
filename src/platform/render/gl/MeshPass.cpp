/*
 * Flattens mesh renderers and mesh instances into one item list per frame, then draws that list
 * into shadow maps and camera views. gather() comes first: drawShadows() and draw() both read its
 * items, and the caster list points into them. Each pass sorts items into groups, instancing
 * ordinary meshes through one shared buffer, while opaque cubes go through CubeFaces as ready
 * world-space geometry. Both paths share one vertex array, so each sets again the attribute state
 * that the other changes.
 */
#include "render/gl/MeshPass.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GameObject.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshInstances.h"
#include "render/MeshRenderer.h"
#include "render/Registry.h"
#include "render/gl/Shaders.h"

namespace platform {
namespace {
constexpr GLuint kModelAttribute = 3; // 3..6, then the colour at 7
constexpr GLuint kColorAttribute = 7;
// The map is read through a blend of 2×2 texels, so an outline within a texel of the true one casts
// the same shadow: stand-ins are picked as if the map had half its texels per pixel, which the
// stand-ins' half-pixel rule turns into one texel.
constexpr float kShadowTexelsPerPixel = 2.0f;

// Reads from whatever buffer is bound to GL_ARRAY_BUFFER at the time of the call, so the mesh's
// vertex buffer has to be bound just before.
void pointVertexAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
}
} // namespace

// Builds the six camera programs, then the depth program, and creates buffers only once all have
// succeeded. A failed build returns early with its message in `error` and no buffer names made.
bool MeshPass::init(std::string& error) {
    for (bool textured : {false, true})
        for (Lighting lighting : {Lighting::Unlit, Lighting::Lit, Lighting::Shadowed}) {
            std::string defines = textured ? "#define TEXTURED\n" : "";
            if (lighting == Lighting::Unlit) defines += "#define UNLIT\n";
            if (lighting == Lighting::Shadowed) defines += "#define SHADOWS\n";
            // The index is lighting * 2 plus 1 when textured, so textured and shadowed lands at 2
            // * 2 + 1 = 5, the last of the six. draw() finds its program by the same formula.
            if (!lit_[variant(textured, lighting)].build(shaders::kMeshVertex, shaders::kMeshFragment, error, defines))
                return false;
        }
    if (!depth_.build(shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &instanceBuffer_);
    for (FaceMesh* faces : {&cameraFaces_, &shadowFaces_[0], &shadowFaces_[1]}) {
        glGenBuffers(1, &faces->vertices);
        glGenBuffers(1, &faces->indices);
        faces->cubes = CubeFaces{}; // a new context holds none of last time's faces
    }
    return true;
}

void MeshPass::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    for (FaceMesh* faces : {&cameraFaces_, &shadowFaces_[0], &shadowFaces_[1]}) {
        if (faces->vertices) glDeleteBuffers(1, &faces->vertices);
        if (faces->indices) glDeleteBuffers(1, &faces->indices);
        faces->vertices = faces->indices = 0;
    }
    // Names set to 0 make a repeated release() harmless.
    vao_ = instanceBuffer_ = 0;
}

// Rebuilds the item and caster lists from nothing. An item holds the address of its renderer's
// mesh pointer and a bare texture pointer, neither of which keeps anything alive, so renderers and
// materials must stay in place until the frame's last draw.
void MeshPass::gather() {
    items_.clear();
    for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
        if (!r->mesh()) continue;
        const Material* m = r->material().get();
        // A missing material counts as untextured, lit and opaque.
        Item item{r, &r->mesh(), m ? m->mainTexture.get() : nullptr, {r->transform().localToWorldMatrix(), r->color()},
                  r->transform().position(), r->gameObject().layer(), m && m->unlit, m && m->transparent,
                  r->castShadows, r->receiveShadows};
        items_.push_back(item);
    }
    for (MeshInstances* set : Registry<MeshInstances>::all()) {
        if (!set->mesh()) continue;
        const Material* m = set->material().get();
        // Taken once per set, since each piece only adds its own local matrix to it.
        const glm::mat4 world = set->transform().localToWorldMatrix();
        for (const MeshInstances::Piece& piece : set->pieces()) {
            const glm::mat4 model = world * piece.local;
            // Column 3 of the model matrix is the piece's origin in world space, which serves as
            // its position for sorting and sizing.
            items_.push_back({&piece, &set->mesh(), m ? m->mainTexture.get() : nullptr, {model, piece.color}, glm::vec3(model[3]),
                              set->gameObject().layer(), m && m->unlit, m && m->transparent, set->castShadows,
                              set->receiveShadows});
        }
    }
    // Only now that items_ has stopped growing may pointers into it be taken: a push_back that
    // reallocates would leave them dangling.
    casters_.clear();
    casterItems_.clear();
    for (const Item& item : items_) {
        if (!item.castShadows || item.transparent) continue;
        const Mesh& mesh = **item.mesh;
        // the mesh's box through the model matrix, as a box again
        const glm::vec3 centre = glm::vec3(item.instance.model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
        const glm::vec3 half = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
        const glm::mat3 m(item.instance.model);
        // Each world axis collects the absolute share of every local half extent. A unit cube
        // turned 45° about y has half extents of 0.5 and gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707
        // along x, just enough to hold its corners.
        const glm::vec3 extent = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
        // casters_ and casterItems_ grow together, so one index names the same caster in both.
        // drawShadows() relies on this when it passes its index to `placement`.
        casters_.push_back({item.key, &mesh, item.instance.model, centre - extent, centre + extent});
        casterItems_.push_back(&item);
    }
}

// Loads one group's matrices and colours and points attributes 3 to 7 at them. The buffer's whole
// content is replaced for each group, and it stays bound to GL_ARRAY_BUFFER afterwards. The caller
// must have vao_ bound.
void MeshPass::bindInstances(const std::vector<Instance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint k = 0; k < 4; ++k) {
        // Enabled every time, because drawCubeFaces() switches the matrix attributes off in the
        // same vertex array.
        glEnableVertexAttribArray(kModelAttribute + k);
        glVertexAttribPointer(kModelAttribute + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, model) + k * sizeof(glm::vec4)));
        // A divisor of 1 moves on once per instance instead of once per vertex. A mat4 takes four
        // attributes of one column each.
        glVertexAttribDivisor(kModelAttribute + k, 1);
    }
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(kColorAttribute, 1);
}

float MeshPass::pixelsAcross(const Item& item, const glm::mat4& viewProj, float heightPixels) {
    const Mesh& mesh = **item.mesh;
    const glm::mat4& m = item.instance.model;
    // the largest of the bounds' half extents, each scaled by its own axis (a flat disc is as
    // large as it is wide, not as its unscaled height)
    const glm::vec3 half = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
    const float extent = std::max({glm::length(glm::vec3(m[0])) * half.x, glm::length(glm::vec3(m[1])) * half.y,
                                   glm::length(glm::vec3(m[2])) * half.z});
    // For a perspective view w grows with the distance from the eye; for an orthographic one it is
    // 1, so size does not depend on depth.
    const float w = (viewProj * glm::vec4(item.position, 1.0f)).w;
    // clip-space units per world unit upwards, at the item's depth, in pixels
    const glm::vec3 up(viewProj[0][1], viewProj[1][1], viewProj[2][1]);
    // Clip space is 2 units high, hence the half. An orthographic view 10 units high has an up
    // length of 0.2, so 1000 pixels give 0.2 * 1000 * 0.5 = 100 per unit, and a unit cube measures
    // 2 * 0.5 * 100 = 100 pixels. The lower limit on w gives an item at or behind the eye a huge
    // size instead of a division by zero or a negative one.
    const float pixelsPerUnit = glm::length(up) * heightPixels * 0.5f / std::max(w, 1e-4f);
    return 2.0f * extent * pixelsPerUnit;
}

// Builds the faces from the cubes added since the last clear, then sends only the buffers whose
// content changed. `cubes` refers to the same object, so it sees the result of build(). All cubes
// of a pass must be added before this, and drawCubeFaces() comes after.
void MeshPass::uploadCubeFaces(FaceMesh& faces) {
    const CubeFaces& cubes = faces.cubes;
    faces.cubes.build();
    // whole buffers, never a part: a part written while last frame still draws from it would wait
    if (cubes.verticesChanged()) {
        glBindBuffer(GL_ARRAY_BUFFER, faces.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cubes.vertices().size() * sizeof(CubeFaces::Vertex)),
                     cubes.vertices().data(), GL_DYNAMIC_DRAW);
    }
    if (cubes.indicesChanged()) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, faces.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cubes.indices().size() * sizeof(std::uint32_t)),
                     cubes.indices().data(), GL_DYNAMIC_DRAW);
    }
}

// Draws one batch's range of the shared face mesh without instancing, with vao_ bound by the
// caller.
void MeshPass::drawCubeFaces(const FaceMesh& faces, int batch, RenderStats& stats) {
    const CubeFaces::Range& range = faces.cubes.range(batch);
    if (range.indexCount == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, faces.vertices);
    const auto stride = static_cast<GLsizei>(sizeof(CubeFaces::Vertex));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CubeFaces::Vertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CubeFaces::Vertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CubeFaces::Vertex, uv)));
    for (GLuint k = 0; k < 3; ++k) glEnableVertexAttribArray(k);
    // already in world space: the model matrix is the identity, the colour comes with each vertex
    for (GLuint k = 0; k < 4; ++k) {
        // A disabled attribute reads one constant value for all vertices. Column k gets its 1 in
        // row k, so k = 2 gives (0, 0, 1, 0), and the four together form the identity.
        glDisableVertexAttribArray(kModelAttribute + k);
        glm::vec4 column(0.0f);
        column[static_cast<int>(k)] = 1.0f;
        glVertexAttrib4fv(kModelAttribute + k, &column.x);
    }
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(CubeFaces::Vertex, color)));
    // bindInstances() leaves this divisor at 1, which would give every vertex the colour of the
    // first.
    glVertexAttribDivisor(kColorAttribute, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, faces.indices);
    // The offset is in bytes, not indices: a range starting at index 36 begins at byte 144.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(range.firstIndex) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += range.indexCount / 3;
}

void MeshPass::drawGroup(const Group& group, GlMeshCache& meshes, RenderStats& stats) {
    const GlMeshCache::Buffers& b = meshes.get(group.mesh());
    bindInstances(group.instances);
    // bindInstances() left the instance buffer bound, and the mesh attributes would otherwise be
    // read from it.
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    pointVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(group.instances.size()));
    ++stats.drawCalls;
    // Widened before multiplying, so many copies of a large mesh cannot overflow an int. 100
    // copies of a mesh with 36 indices count as 12 * 100 = 1200 triangles.
    stats.triangles += static_cast<long long>(b.indexCount / 3) * static_cast<long long>(group.instances.size());
}

// Collects the placed casters into cube faces and per-mesh groups, then draws both with the depth
// program. The target map must already be bound. With nothing placed it returns before touching
// any GL state.
void MeshPass::drawShadows(ShadowSet set, const glm::mat4& lightViewProj, const glm::vec3& lightDirection, int mapSize,
                           const std::function<const glm::mat4*(std::size_t)>& placement, GlMeshCache& meshes,
                           RenderStats& stats) {
    FaceMesh& faces = shadowFaces_[static_cast<std::size_t>(set)];
    faces.cubes.clear();
    faces.cubes.keepFacesTurnedFrom(lightDirection);
    // The mesh alone is the key, since texture and material kind make no difference to depth.
    std::map<const Mesh*, Group> groups;
    for (std::size_t i = 0; i < casterItems_.size(); ++i) {
        const glm::mat4* model = placement(i);
        if (!model) continue;
        const Item& item = *casterItems_[i];
        if (*item.mesh == Mesh::cube()) {
            faces.cubes.add(item.key, *model, glm::vec4(1.0f), 0); // depth only: a new colour changes nothing
            continue;
        }
        Group& g = groups[item.mesh->get()];
        if (!g.first) g.first = &item;
        // The largest copy decides for the whole group. A map 2048 high is measured as 1024.
        g.pixels = std::max(g.pixels, pixelsAcross(item, lightViewProj, static_cast<float>(mapSize) / kShadowTexelsPerPixel));
        g.instances.push_back({*model, item.instance.color});
    }
    const bool anyCubes = faces.cubes.cubeCount() > 0;
    if (groups.empty() && !anyCubes) return;
    glBindVertexArray(vao_);
    depth_.use();
    depth_.set("uLightViewProj", lightViewProj);
    if (anyCubes) {
        uploadCubeFaces(faces);
        drawCubeFaces(faces, 0, stats);
    }
    for (auto& [mesh, group] : groups) drawGroup(group, meshes, stats);
    glBindVertexArray(0);
}

void MeshPass::draw(const Camera& camera, const Light* light, const ShadowSetup& shadow, GlMeshCache& meshes,
                    GlTextureCache& textures, RenderStats& stats) {
    // Opaque groups first (any order), then blended ones, farthest first.
    using Key = std::tuple<bool, const Mesh*, const Texture*, bool, bool>;
    // Keys compare the transparent flag first and false sorts before true, so walking the map
    // meets every opaque group before any blended one.
    std::map<Key, Group> groups;
    const glm::vec3 eye = camera.transform().position();
    const glm::mat4 viewProj = camera.projectionMatrix() * camera.viewMatrix();
    const float height = camera.pixelRect().height;
    std::vector<const Item*> visible;
    for (const Item& item : items_)
        if (camera.drawsLayer(item.layer)) visible.push_back(&item);
    // Opaque items compare as equal and keep their gathered order. Blended ones are added to their
    // groups from far to near, and instances are drawn in that order.
    std::stable_sort(visible.begin(), visible.end(), [&](const Item* a, const Item* b) {
        if (a->transparent != b->transparent) return !a->transparent;
        return a->transparent && glm::distance(a->position, eye) > glm::distance(b->position, eye);
    });
    cameraFaces_.cubes.clear();
    cameraFaces_.cubes.keepFacesSeenFrom(eye, camera.transform().forward(), camera.orthographic);
    int faceBatches = 0;
    for (const Item* item : visible) {
        const std::shared_ptr<const Mesh>& mesh = *item->mesh;
        Group& g = groups[Key{item->transparent, mesh.get(), item->texture, item->unlit, item->receiveShadows}];
        if (!g.first) {
            g.first = item;
            // opaque cubes: their outside only, as one mesh
            if (!item->transparent && mesh == Mesh::cube()) g.faceBatch = faceBatches++;
        }
        g.pixels = std::max(g.pixels, pixelsAcross(*item, viewProj, height));
        if (g.faceBatch >= 0) cameraFaces_.cubes.add(item->key, item->instance.model, item->instance.color, g.faceBatch);
        else g.instances.push_back(item->instance);
    }
    if (groups.empty()) return;

    glBindVertexArray(vao_);
    if (faceBatches > 0) uploadCubeFaces(cameraFaces_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.restingTexture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadow.movingTexture);
    // Unit 0 must be active from here on: textures.get() may bind while uploading, and on unit 1
    // or 2 that would replace a shadow map.
    glActiveTexture(GL_TEXTURE0);
    // Cubes first: a rasteriser on the CPU flushed after them shades the figure, the bulk of the
    // world's pixels, while the rest is binned.
    std::vector<const Group*> order;
    // Pointers into the map stay valid because no group is added after this point.
    for (const auto& [key, group] : groups)
        if (group.faceBatch >= 0) order.push_back(&group);
    const std::size_t cubeGroups = order.size();
    for (const auto& [key, group] : groups)
        if (group.faceBatch < 0) order.push_back(&group);
    const GlProgram* current = nullptr;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Group& group = *order[i];
        const Item& k = *group.first;
        // Unlit wins over everything else. Without a resting map, even a shadow receiver falls
        // back to plain lighting.
        const Lighting lighting = k.unlit                                                             ? Lighting::Unlit
                                  : shadow.enabled && k.receiveShadows && shadow.restingTexture != 0 ? Lighting::Shadowed
                                                                                                    : Lighting::Lit;
        GlProgram& program = lit_[variant(k.texture != nullptr, lighting)];
        // These values are the same for every group of this camera, so they are set only when the
        // program changes.
        if (&program != current) {
            current = &program;
            program.use();
            program.set("uViewProj", viewProj);
            program.set("uLightViewProj", shadow.lightViewProj);
            // The shader wants the direction towards the light, hence the minus sign. With no
            // light, fixed values stand in and the shadow strength is 0.
            program.set("uToLight", light ? -light->direction() : glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f)));
            program.set("uLightColor", light ? light->color * light->intensity : glm::vec3(0.8f));
            program.set("uAmbient", light ? light->ambient : glm::vec3(0.4f));
            program.set("uShadowStrength", light ? light->shadowStrength : 0.0f);
            program.set("uTexture", 0);
            program.set("uShadowMap", 1);
            program.set("uMovingShadowMap", 2);
        }
        const bool blended = k.transparent;
        if (blended) {
            glEnable(GL_BLEND);
            // Blended surfaces leave depth alone, so they cannot hide others drawn after them.
            // Both states are put back below for the next group.
            glDepthMask(GL_FALSE);
        }
        if (k.texture) glBindTexture(GL_TEXTURE_2D, textures.get(k.texture));
        if (group.faceBatch >= 0) drawCubeFaces(cameraFaces_, group.faceBatch, stats);
        else drawGroup(group, meshes, stats);
        if (blended) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        // With three cube groups this flushes after i = 2. With none, i + 1 is never 0 and no
        // flush happens.
        if (flushAfterCubes_ && i + 1 == cubeGroups) glFlush();
    }
    glBindVertexArray(0);
}

} // namespace platform
