#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace platform {

class Camera;
class Graphic;
class RectTransform;

enum class CanvasMode { ScreenSpace, WorldSpace };

// The root of a UI tree. A screen-space canvas covers the window: it is laid out in units of a
// 1080×1920 reference screen, scaled to the window by matching its width and height (blended by
// matchWidthOrHeight, 0 = width, 1 = height), so its children's world positions are screen
// pixels. A world-space canvas is placed like any object and drawn by the cameras that see its
// layer. A canvas inside another one groups: disabling it hides its part of the tree; with
// overrideSorting (under a screen-space root) its part of the tree becomes a layer of its own,
// drawn at its own sortingOrder among the root canvases instead of in its place in the tree.
//
// Drawing order is defined, never the order things were made or enabled in: layers by
// sortingOrder, then equal orders in hierarchy order (sibling order; the scene's root order for
// root canvases), and inside a layer depth-first in sibling order.
class Canvas : public Component {
public:
    CanvasMode renderMode = CanvasMode::ScreenSpace; // of a root canvas; a nested one takes its root's
    int sortingOrder = 0;
    bool overrideSorting = false; // nested canvases only
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    // A floor on the canvas's height in units (0: none): a screen wider than the layouts were
    // made for shrinks the canvas instead of squeezing them.
    float minHeight = 0.0f;
    Ref<Camera> worldCamera; // for pointer hits on a world-space canvas; null: the main camera

    // Screen pixels per canvas unit for a screen-space canvas, 1 for a world-space one (a nested
    // canvas has its root's).
    float scaleFactor() const;
    bool isRoot() const;
    Canvas& rootCanvas();
    // A nested canvas drawn as a layer of its own (see overrideSorting).
    bool isLayer() const;
    RectTransform& rectTransform();

    // Places a screen-space root over the window, then keeps every rectangle below on its anchors.
    // A root whose window, scale and rectangles stayed as they were since its last pass skips it.
    void updateLayout();
    // A rectangle of this root's tree changed shape (RectTransform calls it).
    void markLayoutDirty() { layoutDirty_ = true; }
    // The enabled graphics of this canvas's layer, in drawing order (back to front); nested layers
    // are left to themselves.
    void collectGraphics(std::vector<Graphic*>& out);

    // Enabled root canvases of the given mode, by sortingOrder then hierarchy order.
    static std::vector<Canvas*> roots(CanvasMode mode);
    // What is drawn, back to front: the enabled root canvases of the mode with the visible nested
    // layers of the screen-space ones, by sortingOrder then hierarchy order.
    static std::vector<Canvas*> layers(CanvasMode mode);
    // The same into `out` (emptied first), for callers that keep a list from frame to frame.
    static void layers(CanvasMode mode, std::vector<Canvas*>& out);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onTransformParentChanged() override;

private:
    // What the last layout pass worked from.
    struct LaidOut {
        CanvasMode mode = CanvasMode::ScreenSpace;
        bool screenRoot = false;
        float scale = 0.0f;
        glm::vec2 screen{0.0f};
        std::uint64_t structure = 0;
        bool operator==(const LaidOut&) const = default;
    };
    bool layoutDirty_ = true;
    LaidOut laidOut_;
};

} // namespace platform
