/*
 * Casts one ray at the object's own mesh collider, turns the texture coordinate of the hit into a
 * pixel and makes a two-key gradient from its colour. The collider is switched to its non-convex
 * form just for the cast.
 */
#include "playfield/GetMeshColorFromTexture.h"

#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {
// For an upright object the ray runs from 50 units above its origin to 50 below.
constexpr float rayRise = 50.0f;
constexpr float rayLength = 100.0f;
} // namespace

bool GetMeshColorFromTexture::getColorOfMesh() {
    auto* collider = getComponent<MeshCollider>();
    if (collider == nullptr) {
        Log::warning(gameObject().path(), ": no mesh collider to sample the colour from");
        return false;
    }
    // Only the triangles report a texture coordinate. The collider gets back the form it had
    // whatever the sampling finds: a body's shape must not change because a sample missed.
    const bool wasConvex = collider->convex();
    collider->setConvex(false);
    const bool sampled = sample(*collider);
    collider->setConvex(wasConvex);
    return sampled;
}

bool GetMeshColorFromTexture::sample(MeshCollider& collider) {
    const Ray ray{transform().position() + glm::vec3(0.0f, rayRise, 0.0f), -transform().up()};
    RaycastHit hit;
    if (!collider.raycast(ray, rayLength, hit)) return false;
    hitPoint = hit.point;
    if (demo) demo->setPosition(hitPoint);
    rend = hit.transform->gameObject().getComponent<MeshRenderer>();
    meshCollider = &collider;
    // From here a failure leaves the hit point, the marker and the renderer updated, while the
    // colour and gradient keep their earlier values.
    if (!rend || !rend->material() || !rend->material()->mainTexture) return false;
    sourceTex = rend->material()->mainTexture;
    w = sourceTex->width();
    h = sourceTex->height();
    // A coordinate of 0.25 on a texture 256 pixels wide gives 64; the casts below drop any
    // fraction.
    pixelUV = {hit.textureCoord.x * static_cast<float>(w), hit.textureCoord.y * static_cast<float>(h)};
    meshColor = sourceTex->getPixel(static_cast<int>(pixelUV.x), static_cast<int>(pixelUV.y));
    // The sampled colour sits at 0 and lastColor at 1, both opaque.
    colorKey = {{glm::vec3(meshColor), 0.0f}, {glm::vec3(lastColor), 1.0f}};
    alphaKey = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    gradient = std::make_shared<Gradient>(colorKey, alphaKey);
    return true;
}
