#pragma once
// Private to the GL renderer: includes GL.
#include <GLES3/gl3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl/GlMeshCache.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GlTextureCache.h"
#include "render/gl/ShadowCasters.h"

namespace platform {

class Camera;
class Light;
class Mesh;
class MeshRenderer;
class Texture;

struct ShadowSetup {
    bool enabled = false;
    glm::mat4 lightViewProj{1.0f};
    GLuint depthTexture = 0;
};

// The mesh renderers of a frame, drawn instanced: every renderer sharing a mesh, a texture and
// a material kind goes into one draw with its own matrix and colour.
class MeshPass {
public:
    bool init(std::string& error);
    void release();

    // Reads every enabled mesh renderer and set of mesh instances once per frame.
    void gather();
    // This frame's shadow casters, in a fixed order for drawShadows.
    const std::vector<ShadowCaster>& shadowCasters() const { return casters_; }
    // Draws the depth of the casters for which `include` is true.
    void drawShadows(const glm::mat4& lightViewProj, const std::function<bool(std::size_t)>& include, GlMeshCache& meshes,
                     int& drawCalls);
    void draw(const Camera& camera, const Light* light, const ShadowSetup& shadow, GlMeshCache& meshes,
              GlTextureCache& textures, int& drawCalls);

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct Item {
        const void* key; // the renderer, or the piece of a MeshInstances
        const std::shared_ptr<const Mesh>* mesh;
        const Texture* texture;
        Instance instance;
        glm::vec3 position;
        int layer;
        bool unlit, transparent, castShadows, receiveShadows;
    };
    struct Group {
        const Item* first; // the key fields come from here
        std::vector<Instance> instances;
    };
    void drawGroup(const Group& group, GlMeshCache& meshes, int& drawCalls);
    void bindInstances(const std::vector<Instance>& instances);

    GlProgram lit_;
    GlProgram depth_;
    GLuint vao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<Item> items_;
    std::vector<ShadowCaster> casters_;
    std::vector<const Item*> casterItems_;
};

} // namespace platform
