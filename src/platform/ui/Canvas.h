#pragma once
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
// layer. A canvas inside another one only groups: disabling it hides its part of the tree.
class Canvas : public Component {
public:
    CanvasMode renderMode = CanvasMode::ScreenSpace;
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    Ref<Camera> worldCamera; // for pointer hits on a world-space canvas; null: the main camera

    // Screen pixels per canvas unit for a screen-space canvas, 1 for a world-space one.
    float scaleFactor() const;
    bool isRoot() const;
    RectTransform& rectTransform();

    // Places a screen-space root over the window, then keeps every rectangle below on its anchors.
    void updateLayout();
    // The enabled graphics of this canvas, in drawing order (back to front).
    void collectGraphics(std::vector<Graphic*>& out);

    // Enabled root canvases, by sortingOrder (stable), of the given mode.
    static std::vector<Canvas*> roots(CanvasMode mode);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace platform
