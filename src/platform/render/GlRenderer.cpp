/*
 * Draws a whole frame with OpenGL ES: shadow maps first, then each camera's meshes and blended
 * quads, then the screen-space canvases. Impl holds the passes, caches and two draw lists, and its
 * methods hand work on through them and through GL's global state, so each stage sets the state it
 * relies on instead of trusting the one before. Meshes are gathered once per frame and shared by
 * the shadows and all cameras. Rendering does nothing until init has succeeded, nor after release.
 */
#include "render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GameObject.h"
#include "render/Camera.h"
#include "render/DebugLines.h"
#include "render/DrawList.h"
#include "render/Light.h"
#include "render/ParticleSystem.h"
#include "render/Registry.h"
#include "render/Screen.h"
#include "render/SpriteRenderer.h"
#include "render/gl/GlMeshCache.h"
#include "render/gl/GlTextureCache.h"
#include "render/gl/MeshPass.h"
#include "render/gl/MovingShadowMaps.h"
#include "render/gl/QuadPass.h"
#include "render/gl/ShadowCasters.h"
#include "render/gl/ShadowMap.h"
#include "ui/Canvas.h"
#include "ui/GlyphAtlas.h"
#include "ui/Graphic.h"
#include "ui/UiSystem.h"

namespace platform {
namespace {
constexpr int kPurgeEveryFrames = 300;

// llvmpipe, softpipe and SwiftShader shade on the CPU.
bool rasterisesOnCpu() {
    // The name is null when GL cannot answer, for instance without a current context; that counts
    // as a GPU.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

// Graphics are added in the order the canvas collects them, and that order decides what covers
// what.
void populateCanvas(Canvas& canvas, DrawList& out, float pixelsPerUnit) {
    std::vector<Graphic*> graphics;
    canvas.collectGraphics(graphics);
    for (const Graphic* g : graphics) g->populate(out, pixelsPerUnit);
}

// Something drawn in the world with blending, at a distance from the camera.
struct WorldItem {
    float distance;
    // One of these three pointers is set, the other two are null; drawWorldQuads picks the
    // populate call by it.
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
    Canvas* canvas;
};
} // namespace

struct GlRenderer::Impl {
    MeshPass meshes;
    QuadPass quads;
    // The figure's shadows are large and sharp; a ball's is a small soft blob, the same from a map
    // with a quarter of the texels to clear and fill each frame.
    ShadowMap restingMap{1024};
    MovingShadowMaps movingMaps{512};
    ShadowCasters shadowCasters;
    bool shadowsAvailable = false;
    // A rasteriser on the CPU shades what this thread has binned only once it is flushed: a flush
    // after each camera's world lets its threads shade that while the overlay is built and binned
    // (and one after its cubes, see MeshPass). A tiled GPU would store and reload its tiles at such
    // a flush, so the others go without.
    bool flushAfterWorld = false;
    GlMeshCache meshCache;
    GlTextureCache textures;
    DrawList list;    // the world's quads of the camera being drawn
    DrawList overlay; // the screen-space canvases
    RenderStats stats;
    long frames = 0;
    bool ready = false;

    // Resting casters go into their own map when that set changes; moving ones into a second map
    // each frame (see ShadowCasters).
    ShadowSetup renderShadows(const Light* light) {
        ShadowSetup setup;
        const std::vector<ShadowCaster>& casters = meshes.shadowCasters();
        // With no light, no casters or no usable maps, the setup goes back as constructed and no
        // GL state is touched.
        if (!shadowsAvailable || !light || !light->shadows || casters.empty()) return setup;
        // This comes before the matrix and the resting tests below are read, as both shadow passes
        // draw with what the update leaves behind.
        const bool redrawResting = shadowCasters.update(casters, light->direction());
        setup.enabled = true;
        setup.lightViewProj = shadowCasters.lightViewProj();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT); // back faces into the map: less acne on lit faces
        if (redrawResting) {
            restingMap.begin();
            meshes.drawShadows(
                MeshPass::ShadowSet::Resting, setup.lightViewProj, light->direction(), restingMap.size(),
                [&](std::size_t i) { return shadowCasters.resting(i) ? &shadowCasters.restModel(i) : nullptr; }, meshCache, stats);
            restingMap.end();
        }
        setup.restingTexture = restingMap.texture();
        // The two callbacks split the casters: an index yields a model matrix in one pass and null
        // in the other. A resting caster uses the matrix kept in shadowCasters, a moving one its
        // matrix of this frame.
        const GLuint moving = movingMaps.update(shadowCasters.anyMoving(), setup.lightViewProj, [&](const ShadowMap& map) {
            meshes.drawShadows(
                MeshPass::ShadowSet::Moving, setup.lightViewProj, light->direction(), map.size(),
                [&](std::size_t i) { return shadowCasters.resting(i) ? nullptr : &casters[i].model; }, meshCache, stats);
        });
        // When the update gives 0, the resting map stands in, so the moving slot does not hold
        // texture 0.
        setup.movingTexture = moving ? moving : setup.restingTexture;
        glCullFace(GL_BACK);
        // let the rasteriser start on the map while the cameras' geometry is prepared
        glFlush();
        return setup;
    }

    // glClear ignores the viewport but obeys the scissor box, so the scissor is what keeps a
    // camera from wiping its neighbours: a viewport with x 0.5 and width 0.5 on a 1280-pixel
    // screen clears columns 640 to 1279. Depth writes must be on, or the depth clear would have no
    // effect. CameraClear::Nothing keeps both colour and depth of what was drawn before.
    void clear(const Camera& camera) {
        const Rect r = camera.pixelRect();
        glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height));
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width), static_cast<GLsizei>(r.height));
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        if (camera.clearFlags == CameraClear::SolidColor) {
            const glm::vec4 c = camera.backgroundColor;
            glClearColor(c.x, c.y, c.z, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera.clearFlags == CameraClear::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }

    // Each debug line as a thin ribbon turned towards the camera, about two pixels wide.
    void addDebugLines(const Camera& camera) {
        const glm::vec3 eye = camera.transform().position();
        // The world size of one pixel at distance 1: with 60 degrees and 1080 rows, 1.155 / 1080 =
        // 0.00107. Multiplied by an end's distance it gives the ribbon's half width there, so the
        // line looks equally wide near and far.
        const float pixel = 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / std::max(1.0f, camera.pixelRect().height);
        for (const DebugLines::Line& line : DebugLines::lines()) {
            const glm::vec3 along = line.to - line.from;
            glm::vec3 side = glm::cross(along, camera.transform().forward());
            // A line of no length, or one running along the view direction, has no sideways
            // direction; normalizing it would give NaN corners.
            if (glm::length(side) < 1e-6f) continue;
            side = glm::normalize(side);
            // An orthographic view shows a pixel at one size at any distance, so both ends share a
            // width.
            const float wFrom = camera.orthographic ? camera.orthographicSize * 2.0f / std::max(1.0f, camera.pixelRect().height)
                                                    : pixel * glm::distance(eye, line.from);
            const float wTo = camera.orthographic ? wFrom : pixel * glm::distance(eye, line.to);
            list.quad({line.from - side * wFrom, line.from + side * wFrom, line.to + side * wTo, line.to - side * wTo},
                      {0, 0}, {1, 1}, line.color, nullptr);
        }
    }

    // Gathers the sprites, live particle systems and world canvases on the camera's layers into
    // one list and draws it blended over the meshes. Sorting is by whole object, from its
    // transform's position, so the quads within one object keep the order its populate gives them.
    void drawWorldQuads(const Camera& camera) {
        const glm::vec3 eye = camera.transform().position();
        std::vector<WorldItem> items;
        for (const SpriteRenderer* s : Registry<SpriteRenderer>::all())
            if (camera.drawsLayer(s->gameObject().layer()))
                items.push_back({glm::distance(eye, s->transform().position()), s, nullptr, nullptr});
        for (const ParticleSystem* p : Registry<ParticleSystem>::all())
            if (p->particleCount() > 0 && camera.drawsLayer(p->gameObject().layer()))
                items.push_back({glm::distance(eye, p->transform().position()), nullptr, p, nullptr});
        for (Canvas* c : Canvas::roots(CanvasMode::WorldSpace))
            if (camera.drawsLayer(c->gameObject().layer()))
                items.push_back({glm::distance(eye, c->transform().position()), nullptr, nullptr, c});
        // The list still holds an earlier camera's quads here, but returning now leaves them
        // undrawn.
        if (items.empty() && DebugLines::lines().empty()) return;
        // Farthest first, because blending needs what lies behind to be there already. At equal
        // distance the stable sort keeps sprites before particles before canvases.
        std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.distance > b.distance; });
        list.clear();
        const glm::quat rotation = camera.transform().rotation();
        const glm::vec3 right = rotation * glm::vec3(1, 0, 0), up = rotation * glm::vec3(0, 1, 0);
        for (const WorldItem& item : items) {
            if (item.sprite) item.sprite->populate(list);
            if (item.particles) item.particles->populate(list, right, up);
            if (item.canvas) populateCanvas(*item.canvas, list, 1.0f);
        }
        addDebugLines(camera);
        glEnable(GL_DEPTH_TEST);
        // Meshes still hide these quads, but the quads write no depth: a transparent corner would
        // otherwise cut a hole in whatever is drawn after it. Culling is off so that they show
        // from both sides.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        quads.draw(list, camera.projectionMatrix() * camera.viewMatrix(), textures, GlyphAtlas::shared(), stats);
        glDepthMask(GL_TRUE);
    }

    // Meshes go first because they fill the depth buffer that the world quads are tested against.
    // The state is set anew for each camera, since drawWorldQuads turns culling off and the
    // overlay turns off the depth test as well.
    void drawCamera(const Camera& camera, const Light* light, const ShadowSetup& shadow) {
        clear(camera);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW); // our meshes wind counter-clockwise in a left-handed space
        meshes.draw(camera, light, shadow, meshCache, textures, stats);
        drawWorldQuads(camera);
        if (flushAfterWorld) glFlush();
    }

    // Regrouping suits this list because its corners are already in pixels; the world list holds
    // world coordinates and has to keep its back-to-front order.
    void buildOverlay() {
        overlay.clear();
        for (Canvas* c : UiSystem::drawLayers()) populateCanvas(*c, overlay, c->scaleFactor());
        overlay.groupByKind();
    }

    void drawOverlay(int w, int h) {
        // The last camera left its own viewport and scissor box, which would confine the canvases
        // to its part of the screen.
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // One unit is one pixel from the bottom-left: on a 1280-pixel screen x = 640 maps to 0,
        // the middle. The deep z range keeps elements that are tilted or moved in z from being
        // clipped.
        const glm::mat4 pixels = glm::orthoLH_NO(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0e4f, 1.0e4f);
        quads.draw(overlay, pixels, textures, GlyphAtlas::shared(), stats);
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

// Fails only if the mesh or quad pass does, with the reason in error; ready then stays false and
// render draws nothing.
bool GlRenderer::init(std::string& error) {
    if (!impl_->meshes.init(error) || !impl_->quads.init(error)) return false;
    const bool cpu = rasterisesOnCpu();
    impl_->flushAfterWorld = cpu;
    impl_->meshes.setFlushAfterCubes(cpu);
    // Shadows are optional: if a map cannot be made, init still succeeds and renderShadows returns
    // early each frame.
    impl_->shadowsAvailable = impl_->restingMap.init() && impl_->movingMaps.init(cpu);
    // Alpha gets its own factors so that blending keeps an opaque target opaque: 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    impl_->ready = true;
    return true;
}

// The ready flag makes a second call harmless and stops render from using freed objects.
void GlRenderer::release() {
    if (!impl_->ready) return;
    impl_->meshes.release();
    impl_->quads.release();
    impl_->restingMap.release();
    impl_->movingMaps.release();
    impl_->meshCache.release();
    impl_->textures.release();
    impl_->ready = false;
}

RenderStats GlRenderer::stats() const { return impl_->stats; }

void GlRenderer::finish() const { glFinish(); }

// The order matters: canvases are laid out before they are populated, and meshes gathered before
// renderShadows reads their casters. Shadows are drawn once and serve every camera.
void GlRenderer::render() {
    Impl& d = *impl_;
    if (!d.ready) return;
    // Reset here and added to by the passes, so stats() describes the latest frame.
    d.stats = {};
    UiSystem::layout();
    d.meshes.gather();
    const Light* light = Light::main();
    const ShadowSetup shadow = d.renderShadows(light);

    const int w = Screen::width(), h = Screen::height();
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Clearing is otherwise each camera's job; without one, the overlay would be drawn over old
    // pixels.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras) d.drawCamera(*camera, light, shadow);
    d.buildOverlay();
    d.drawOverlay(w, h);
    // Only now, since each camera draws the same debug lines.
    DebugLines::clear();

    // The caches are purged on every 300th frame, after drawing, so the cost is not paid each
    // frame.
    if (++d.frames % kPurgeEveryFrames == 0) {
        d.meshCache.purge();
        d.textures.purge();
    }
}

// Reads with the current Screen size and returns false on a GL error, in which case rgba is
// untouched though width and height are already set.
bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    width = Screen::width();
    height = Screen::height();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(height));
    // Rows are packed without padding, as the row size used for the copy assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    // GL's first row is the bottom one
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<std::size_t>(y) * row], &raw[static_cast<std::size_t>(height - 1 - y) * row], row);
    // Every fourth byte is alpha; blending may have left other values there, which would make a
    // saved picture see-through.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

} // namespace platform
