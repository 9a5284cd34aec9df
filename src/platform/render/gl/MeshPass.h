#pragma once
// Private to the GL renderer: includes GL.
#include <GLES3/gl3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/Mesh.h"
#include "render/Renderer.h"
#include "render/gl/CubeFaces.h"
#include "render/gl/GlMeshCache.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GlTextureCache.h"
#include "render/gl/ShadowCasters.h"

namespace platform {

class Camera;
class Light;
class MeshRenderer;
class Texture;

// The sun's depth from the light: the resting casters' map and one of this frame's moving casters
// (the same map again when nothing moves). A fragment is in shadow in either.
struct ShadowSetup {
    bool enabled = false;
    glm::mat4 lightViewProj{1.0f};
    GLuint restingTexture = 0;
    GLuint movingTexture = 0;
};

// The mesh renderers of a frame, drawn instanced: every renderer sharing a mesh, a texture and
// a material kind goes into one draw with its own matrix and colour. A mesh with stand-ins for
// small sizes is drawn by the one that fits its largest copy in the target (camera or shadow map),
// and
// each material kind by a program that does only the work that kind needs. The camera draws opaque
// cubes as one mesh of their outside, a shadow map as one of the faces turned from the light (see
// CubeFaces).
class MeshPass {
public:
    bool init(std::string& error);
    void release();

    // Reads every enabled mesh renderer and set of mesh instances once per frame.
    void gather();
    // This frame's shadow casters, in a fixed order for drawShadows.
    const std::vector<ShadowCaster>& shadowCasters() const { return casters_; }
    // The shadow maps, each with its own mesh of cube faces.
    enum class ShadowSet { Resting = 0, Moving = 1 };
    // Draws the depth of the casters for which `placement` gives a model matrix (null: left out)
    // into a map `mapSize` pixels high, from a light shining along `lightDirection`.
    void drawShadows(ShadowSet set, const glm::mat4& lightViewProj, const glm::vec3& lightDirection, int mapSize,
                     const std::function<const glm::mat4*(std::size_t)>& placement, GlMeshCache& meshes, RenderStats& stats);
    // For a rasteriser on the CPU, which shades only what has been flushed: a flush once a camera's
    // cubes are drawn lets it shade those while the rest of the world is binned.
    void setFlushAfterCubes(bool flush) { flushAfterCubes_ = flush; }
    void draw(const Camera& camera, const Light* light, const ShadowSetup& shadow, GlMeshCache& meshes,
              GlTextureCache& textures, RenderStats& stats);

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
        const Item* first = nullptr; // the key fields come from here
        float pixels = 0.0f;         // the size of its largest item in the target
        std::vector<Instance> instances;
        int faceBatch = -1; // cubes: drawn from a FaceMesh instead of instances
        // One draw for the group: the mesh, or the stand-in that fits its largest item.
        const std::shared_ptr<const Mesh>& mesh() const { return Mesh::forSize(*first->mesh, pixels); }
    };
    // The programs of the camera pass: textured or not, times unlit, lit, lit with shadows.
    enum class Lighting { Unlit = 0, Lit = 1, Shadowed = 2 };
    static int variant(bool textured, Lighting lighting) { return static_cast<int>(lighting) * 2 + (textured ? 1 : 0); }
    // How many pixels across the item's mesh is through `viewProj` on a target `heightPixels` high.
    static float pixelsAcross(const Item& item, const glm::mat4& viewProj, float heightPixels);
    void drawGroup(const Group& group, GlMeshCache& meshes, RenderStats& stats);
    // Opaque cubes as one mesh, kept with its buffers from frame to frame.
    struct FaceMesh {
        CubeFaces cubes;
        GLuint vertices = 0;
        GLuint indices = 0;
    };
    static void uploadCubeFaces(FaceMesh& faces);
    static void drawCubeFaces(const FaceMesh& faces, int batch, RenderStats& stats);
    void bindInstances(const std::vector<Instance>& instances);

    GlProgram lit_[6];
    GlProgram depth_;
    GLuint vao_ = 0;
    GLuint instanceBuffer_ = 0;
    bool flushAfterCubes_ = false;
    FaceMesh cameraFaces_;
    FaceMesh shadowFaces_[2]; // by ShadowSet
    std::vector<Item> items_;
    std::vector<ShadowCaster> casters_;
    std::vector<const Item*> casterItems_;
};

} // namespace platform
