#pragma once

class GalleryNavigate;
namespace platform {
class Scene;
class Transform;
} // namespace platform

// The gallery beside the level: its saved frame manager, its pictures (one per level template),
// its own camera and canvas (both hidden until the gallery opens), the loading screen, and the
// "GALLERY" button that opens it from the level's canvas.
class GalleryScene {
public:
    // Fixed for good: the save file keeps the gallery's record under it.
    static constexpr const char* saveId = "gallery-7d2e41b8";
    // Far below the play field, out of sight of the level's camera.
    static constexpr float rootDepth = -500.0f;

    static GalleryNavigate& build(platform::Scene& scene, platform::Transform& levelCanvasRoot);
};
