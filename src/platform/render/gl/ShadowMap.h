#pragma once
// Private to the GL renderer: includes GL.
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

namespace platform {

// A depth texture rendered from the sun over the box of everything that casts a shadow, sampled
// with depth comparison (and a few taps) so shadow edges come out soft.
class ShadowMap {
public:
    explicit ShadowMap(int size) : size_(size) {}

    bool init();
    void release();
    // The sun's view and projection enclosing the world box [min, max].
    static glm::mat4 fit(const glm::vec3& lightDirection, const glm::vec3& min, const glm::vec3& max);
    // Binds the map, cleared, as the render target; the caller draws, then calls end.
    void begin();
    void end();
    GLuint texture() const { return depth_; }
    int size() const { return size_; }

private:
    int size_;
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
};

} // namespace platform
