/*
 * Owns a depth texture and the framebuffer that renders into it, and computes the light matrix
 * that goes with it. init must succeed before begin and end bracket the drawing of casters;
 * afterwards the texture is read through a comparing sampler. fit is independent of that state,
 * and the same matrix has to serve both the drawing and the lookup.
 */
#include "render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

bool ShadowMap::init() {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // 16 bits part the depth of a map a few dozen units deep far finer than its bias: half the
    // memory of 24 bits for every read of it, and the same shadows
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode makes a fetch return the result of reference <= stored depth, so 1 means
    // lit; with linear filtering the results are blended, not the depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so colour drawing and reading are both switched off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) release();
    return complete;
}

void ShadowMap::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteTextures(1, &depth_);
    framebuffer_ = depth_ = 0;
}

// Encloses the box's bounding sphere, so the extent does not depend on the light's angle. A 6 by 8
// by 0 box gives radius 5: the eye sits 10 back, the sphere spans depths 5 to 15, and the planes
// at 2.5 and 17.5 leave room on both sides. The direction must not be zero, as it is normalised.
glm::mat4 ShadowMap::fit(const glm::vec3& lightDirection, const glm::vec3& min, const glm::vec3& max) {
    const glm::vec3 centre = (min + max) * 0.5f;
    const float radius = std::max(glm::length(max - min) * 0.5f, 0.5f);
    const glm::vec3 dir = glm::normalize(lightDirection);
    // A nearly vertical light would be parallel to the y axis and leave lookAt without a sideways
    // direction.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(centre - dir * radius * 2.0f, centre, up);
    return glm::orthoLH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * view;
}

void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the scissor box and the depth mask, so both are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that surfaces do not
    // shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
}

void ShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace platform
