#include <string>
#include <vector>

#include "platform/ui/UiTestScene.h"

using namespace platform;

namespace {

// Layers of equal sorting order at different depths and in both live scenes: the drawing follows
// the hierarchy depth-first, a holder before what it holds, the active scene before the
// persistent one, whatever order they were made or enabled in.
class CanvasOrderTest : public platform::testing::UiTestScene {
protected:
    Canvas& layer(const std::string& name, Transform& parent) {
        GameObject& o = scene().createObject(name, &parent);
        auto* c = o.addComponent<Canvas>();
        c->overrideSorting = true;
        return *c;
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (Canvas* c : Canvas::layers(CanvasMode::ScreenSpace)) names.push_back(c->gameObject().name());
        return names;
    }
};

} // namespace

TEST_F(CanvasOrderTest, EqualOrdersDrawInHierarchyOrderAtAnyDepth) {
    canvas->gameObject().setName("Root");
    GameObject& left = scene().createObject("Left", &canvas->transform());
    GameObject& right = scene().createObject("Right", &canvas->transform());
    layer("Deep", scene().createObject("Between", &right.transform()).transform()); // made first, deeper, later branch
    Canvas& outer = layer("Outer", left.transform());
    layer("Inner", outer.transform());
    GameObject& kept = scene().createObject("Kept");
    kept.addComponent<Canvas>();
    engine.dontDestroyOnLoad(kept);
    GameObject& late = scene().createObject("LateRoot");
    late.addComponent<Canvas>();
    wakeAll();
    engine.wake(kept);
    engine.wake(late);

    EXPECT_EQ(order(), (std::vector<std::string>{"Root", "Outer", "Inner", "Deep", "LateRoot", "Kept"}));
    right.transform().setSiblingIndex(0);
    EXPECT_EQ(order(), (std::vector<std::string>{"Root", "Deep", "Outer", "Inner", "LateRoot", "Kept"}));
    outer.sortingOrder = -1;
    EXPECT_EQ(order(), (std::vector<std::string>{"Outer", "Root", "Deep", "Inner", "LateRoot", "Kept"}));
}
