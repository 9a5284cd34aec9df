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

bool MeshPass::init(std::string& error) {
    if (!lit_.build(shaders::kMeshVertex, shaders::kMeshFragment, error)) return false;
    if (!depth_.build(shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

void MeshPass::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    vao_ = instanceBuffer_ = 0;
}

void MeshPass::gather() {
    items_.clear();
    for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
        if (!r->mesh()) continue;
        const Material* m = r->material().get();
        Item item{r, &r->mesh(), m ? m->mainTexture.get() : nullptr, {r->transform().localToWorldMatrix(), r->color()},
                  r->transform().position(), r->gameObject().layer(), m && m->unlit, m && m->transparent,
                  r->castShadows, r->receiveShadows};
        items_.push_back(item);
    }
    for (MeshInstances* set : Registry<MeshInstances>::all()) {
        if (!set->mesh()) continue;
        const Material* m = set->material().get();
        const glm::mat4 world = set->transform().localToWorldMatrix();
        for (const MeshInstances::Piece& piece : set->pieces()) {
            const glm::mat4 model = world * piece.local;
            items_.push_back({&piece, &set->mesh(), m ? m->mainTexture.get() : nullptr, {model, piece.color}, glm::vec3(model[3]),
                              set->gameObject().layer(), m && m->unlit, m && m->transparent, set->castShadows,
                              set->receiveShadows});
        }
    }
    casters_.clear();
    casterItems_.clear();
    for (const Item& item : items_) {
        if (!item.castShadows || item.transparent) continue;
        const Mesh& mesh = **item.mesh;
        // the mesh's box through the model matrix, as a box again
        const glm::vec3 centre = glm::vec3(item.instance.model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
        const glm::vec3 half = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
        const glm::mat3 m(item.instance.model);
        const glm::vec3 extent = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
        casters_.push_back({item.key, &mesh, item.instance.model, centre - extent, centre + extent});
        casterItems_.push_back(&item);
    }
}

void MeshPass::bindInstances(const std::vector<Instance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(kModelAttribute + k);
        glVertexAttribPointer(kModelAttribute + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Instance, model) + k * sizeof(glm::vec4)));
        glVertexAttribDivisor(kModelAttribute + k, 1);
    }
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(kColorAttribute, 1);
}

void MeshPass::drawGroup(const Group& group, GlMeshCache& meshes, int& drawCalls) {
    const GlMeshCache::Buffers& b = meshes.get(*group.first->mesh);
    bindInstances(group.instances);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    pointVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(group.instances.size()));
    ++drawCalls;
}

void MeshPass::drawShadows(const glm::mat4& lightViewProj, const std::function<bool(std::size_t)>& include,
                           GlMeshCache& meshes, int& drawCalls) {
    std::map<const Mesh*, Group> groups;
    for (std::size_t i = 0; i < casterItems_.size(); ++i) {
        if (!include(i)) continue;
        const Item& item = *casterItems_[i];
        Group& g = groups[item.mesh->get()];
        if (!g.first) g.first = &item;
        g.instances.push_back(item.instance);
    }
    if (groups.empty()) return;
    glBindVertexArray(vao_);
    depth_.use();
    depth_.set("uLightViewProj", lightViewProj);
    for (auto& [mesh, group] : groups) drawGroup(group, meshes, drawCalls);
    glBindVertexArray(0);
}

void MeshPass::draw(const Camera& camera, const Light* light, const ShadowSetup& shadow, GlMeshCache& meshes,
                    GlTextureCache& textures, int& drawCalls) {
    // Opaque groups first (any order), then blended ones, farthest first.
    using Key = std::tuple<bool, const Mesh*, const Texture*, bool, bool>;
    std::map<Key, Group> groups;
    const glm::vec3 eye = camera.transform().position();
    std::vector<const Item*> visible;
    for (const Item& item : items_)
        if (camera.drawsLayer(item.layer)) visible.push_back(&item);
    std::stable_sort(visible.begin(), visible.end(), [&](const Item* a, const Item* b) {
        if (a->transparent != b->transparent) return !a->transparent;
        return a->transparent && glm::distance(a->position, eye) > glm::distance(b->position, eye);
    });
    for (const Item* item : visible) {
        Group& g = groups[Key{item->transparent, item->mesh->get(), item->texture, item->unlit, item->receiveShadows}];
        if (!g.first) g.first = item;
        g.instances.push_back(item->instance);
    }
    if (groups.empty()) return;

    glBindVertexArray(vao_);
    lit_.use();
    lit_.set("uViewProj", camera.projectionMatrix() * camera.viewMatrix());
    lit_.set("uLightViewProj", shadow.lightViewProj);
    lit_.set("uToLight", light ? -light->direction() : glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f)));
    lit_.set("uLightColor", light ? light->color * light->intensity : glm::vec3(0.8f));
    lit_.set("uAmbient", light ? light->ambient : glm::vec3(0.4f));
    lit_.set("uShadowStrength", light ? light->shadowStrength : 0.0f);
    lit_.set("uTexture", 0);
    lit_.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.depthTexture);
    glActiveTexture(GL_TEXTURE0);
    for (auto& [key, group] : groups) {
        const Item& k = *group.first;
        const bool blended = k.transparent;
        if (blended) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        }
        glBindTexture(GL_TEXTURE_2D, textures.get(k.texture));
        lit_.set("uUnlit", k.unlit ? 1 : 0);
        lit_.set("uShadows", shadow.enabled && k.receiveShadows && shadow.depthTexture ? 1 : 0);
        drawGroup(group, meshes, drawCalls);
        if (blended) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
    glBindVertexArray(0);
}

} // namespace platform
