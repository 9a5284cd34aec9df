/*
 * Keeps one pair of GL buffers per mesh id, filled by the first get() and reused by later ones.
 * Entries hold their mesh weakly, so purge() can find and delete the buffers of meshes that are
 * gone. A GL context must be current for each of these calls, the destructor included.
 */
#include "render/gl/GlMeshCache.h"

#include "render/Mesh.h"

namespace platform {

GlMeshCache::~GlMeshCache() { release(); }

const GlMeshCache::Buffers& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    Entry& e = entries_[mesh->id()];
    // A non-zero buffer name marks an uploaded entry; this path leaves the GL bindings untouched,
    // while a first upload changes them.
    if (e.buffers.vertices) return e.buffers;
    e.owner = mesh;
    glGenBuffers(1, &e.buffers.vertices);
    glGenBuffers(1, &e.buffers.indices);
    glBindBuffer(GL_ARRAY_BUFFER, e.buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(MeshVertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    e.buffers.indexCount = static_cast<GLsizei>(mesh->indices().size());
    return e.buffers;
}

void GlMeshCache::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteBuffers(1, &it->second.buffers.vertices);
            glDeleteBuffers(1, &it->second.buffers.indices);
            // erase() returns the next entry, so the loop steps forward only when it keeps one.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::release() {
    for (auto& [id, e] : entries_) {
        glDeleteBuffers(1, &e.buffers.vertices);
        glDeleteBuffers(1, &e.buffers.indices);
    }
    // Emptying the map makes a second release(), such as the destructor's, do nothing.
    entries_.clear();
}

} // namespace platform
