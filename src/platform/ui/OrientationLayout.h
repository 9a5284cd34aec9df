#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "core/Component.h"
#include "core/Ref.h"

namespace platform {

class RectTransform;

// Two placements for a part of a screen-space UI, one for portrait and one for landscape
// windows (wider than tall), switched whenever the window turns or is resized across the line.
class OrientationLayout : public Component {
public:
    struct Placement {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 size{100.0f};     // sizeDelta
        glm::vec2 position{0.0f};   // anchoredPosition
        glm::vec2 pivot{0.5f};
        float scale = 1.0f;
    };
    struct Entry {
        Ref<RectTransform> rect;
        Placement portrait;
        Placement landscape;
    };
    std::vector<Entry> entries;

    // The placement `rect` has now, for an entry whose portrait placement is the built one.
    static Placement current(RectTransform& rect);
    static bool landscapeScreen();

protected:
    void start() override { apply(); }
    void lateUpdate() override { apply(); }

private:
    void apply();
    int applied_ = -1; // 0 portrait, 1 landscape
};

} // namespace platform
