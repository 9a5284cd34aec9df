#pragma once
// Private to the GL renderer: includes GL.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform {

class Mesh;

// Vertex and index buffers of our meshes, made on first use and dropped once the mesh is gone.
class GlMeshCache {
public:
    struct Buffers {
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const Buffers& get(const std::shared_ptr<const Mesh>& mesh);
    void purge();
    void release();

private:
    struct Entry {
        Buffers buffers;
        std::weak_ptr<const Mesh> owner;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
};

} // namespace platform
