/*
 * Opens modal panels over a HUD and checks what is drawn, which panel is on top and who receives
 * taps and the back key. panel() builds each one inactive, wakeAll() wakes the scene, and open()
 * activates the panel's object. Input passes through a frame, after which callbacks have recorded
 * button names in clicks and dismissed panels in dismissed. Closing is left to those callbacks or
 * to the test.
 */
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Modal.h"
#include "platform/ui/UiTestScene.h"

using namespace platform;

namespace {

// A HUD on the canvas and panels made before it: each panel is a modal on a full-screen backdrop
// with a button in its middle (x 340..740, y 860..1060). The HUD button at the top (y 1700..1900)
// lies under every backdrop, the one in the middle under every panel's button.
class ModalTest : public platform::testing::UiTestScene {
protected:
    struct Panel {
        Modal* modal;
        Button* button;
    };

    // A dismissal only raises onDismiss; the listener added here does the closing. With closes
    // false there is no listener, so neither backdrop nor back key shuts the panel.
    Panel panel(const std::string& name, int sortingOrder, bool closes = true) {
        RectTransform& backdrop = element(name, canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        backdrop.gameObject().addComponent<Image>();
        Modal& modal = Modal::add(backdrop.gameObject(), sortingOrder);
        // The listener refers to the Modal component itself, not to a local copy, and keeps its
        // own copy of name for when it runs later.
        if (closes) modal.onDismiss().add(&modal, [this, &modal, name] {
            dismissed.push_back(name);
            modal.close();
        });
        // The backdrop fills the canvas, so {540, 960} from its bottom-left corner is the middle
        // of the screen too.
        Button* b = button(name + "Button", backdrop.transform(), {540, 960});
        backdrop.gameObject().setActive(false);
        return {&modal, b};
    }
    Button* button(const std::string& name, Transform& parent, glm::vec2 centre) {
        RectTransform& rt = element(name, parent, {0, 0}, {0, 0}, centre, {400, 200});
        rt.gameObject().addComponent<Image>();
        auto* b = rt.gameObject().addComponent<Button>();
        b->onClick().add(canvas, [this, name] { clicks.push_back(name); });
        return b;
    }
    // Each tap gets its own frame, so the next one meets the panels as this one left them.
    void tapAt(glm::vec2 p) {
        Input::injectTap(p);
        tick();
    }
    // Key down and key up fall in the same frame, and that still counts as one press.
    void back() {
        Input::pressKey(KeyCode::Escape);
        Input::releaseKey(KeyCode::Escape);
        tick();
    }
    void tick() { engine.tick(1.0f / 60.0f); }
    void open(const Panel& p) { p.modal->gameObject().setActive(true); }
    std::vector<std::string> drawn() {
        std::vector<std::string> names;
        for (Canvas* layer : UiSystem::drawLayers()) {
            std::vector<Graphic*> graphics;
            layer->collectGraphics(graphics);
            for (Graphic* g : graphics) names.push_back(g->gameObject().name());
        }
        return names;
    }

    std::vector<std::string> clicks;
    // Filled by the onDismiss listeners alone: a direct close() leaves no entry.
    std::vector<std::string> dismissed;
};

// With a panel open, kTop falls on its backdrop and kMiddle on its button.
const glm::vec2 kTop{540, 1800};
const glm::vec2 kMiddle{540, 960};

TEST_F(ModalTest, PanelsDrawOverWhatWasMadeAfterThemBySortOrderThenSiblingOrder) {
    Panel boosts = panel("Boosts", 100);
    Panel offline = panel("Offline", 120);
    Panel missions = panel("Missions", 100);
    button("Hud", canvas->transform(), kTop);
    wakeAll();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Hud"}));

    open(boosts);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Hud", "Boosts", "BoostsButton"})) << "over the later HUD";
    // Equal orders: the later sibling is on top, and moving it moves its place in the drawing.
    open(missions);
    EXPECT_EQ(Modal::top(), missions.modal);
    // Index 0 moves Missions ahead of Boosts among the siblings. Both have order 100, so Boosts is
    // now the later one and comes out on top.
    missions.modal->transform().setSiblingIndex(0);
    EXPECT_EQ(Modal::top(), boosts.modal);
    // A higher order wins over the hierarchy.
    open(offline);
    EXPECT_EQ(Modal::top(), offline.modal);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Hud", "Offline", "OfflineButton"})) << "one panel at a time";
}

TEST_F(ModalTest, AnOpenPanelBlocksEverythingBelowItAndTakesItsOwnPresses) {
    Panel boosts = panel("Boosts", 100);
    button("Hud", canvas->transform(), kTop);
    button("HudMiddle", canvas->transform(), kMiddle);
    wakeAll();
    // With no panel open both HUD buttons answer, so their silence later is the panel's doing.
    tapAt(kTop);
    tapAt(kMiddle);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Hud", "HudMiddle"}));

    clicks.clear();
    open(boosts);
    tapAt(kMiddle);
    EXPECT_EQ(clicks, std::vector<std::string>{"BoostsButton"}) << "the panel's button, over the HUD's";
    EXPECT_TRUE(dismissed.empty()) << "a press on the panel's own button is no backdrop tap";
    // The HUD button lies at this point, but the backdrop covers it and has no button of its own,
    // hence null.
    EXPECT_EQ(UiSystem::buttonAt(kTop), nullptr);
    EXPECT_EQ(UiSystem::buttonAt(kMiddle), boosts.button);
}

TEST_F(ModalTest, TheBackdropAndTheBackKeyDismissTheTopPanelOnly) {
    Panel boosts = panel("Boosts", 100);
    Panel offline = panel("Offline", 120);
    button("Hud", canvas->transform(), kTop);
    wakeAll();
    open(boosts);
    open(offline);
    tapAt(kTop); // on the offline panel's backdrop
    EXPECT_EQ(dismissed, std::vector<std::string>{"Offline"});
    EXPECT_TRUE(clicks.empty()) << "the HUD under the backdrop takes nothing";
    EXPECT_EQ(Modal::top(), boosts.modal) << "the panel below comes back";
    tapAt(kMiddle);
    EXPECT_EQ(clicks, std::vector<std::string>{"BoostsButton"});

    // The tap on the Boosts button only recorded a click, so that panel is still open for the back
    // key to dismiss.
    back();
    EXPECT_EQ(dismissed, (std::vector<std::string>{"Offline", "Boosts"}));
    EXPECT_EQ(Modal::top(), nullptr);
    back(); // nothing open: the key does nothing
    tapAt(kTop);
    EXPECT_EQ(clicks, (std::vector<std::string>{"BoostsButton", "Hud"}));
}

TEST_F(ModalTest, APanelWithoutDismissStaysAndBlocksUntilItsOwnButtonClosesIt) {
    Panel choice = panel("FrameChoice", 110, false);
    button("Hud", canvas->transform(), kTop);
    // A second listener beside the recording one: a tap both logs FrameChoiceButton and closes the
    // panel.
    choice.button->onClick().add(choice.modal, &Modal::close);
    wakeAll();
    open(choice);
    tapAt(kTop);
    back();
    EXPECT_TRUE(choice.modal->isOpen());
    EXPECT_TRUE(clicks.empty());
    tapAt(kMiddle);
    EXPECT_FALSE(choice.modal->isOpen());
    tapAt(kTop);
    EXPECT_EQ(clicks, (std::vector<std::string>{"FrameChoiceButton", "Hud"}));
}

// The orders are 100, 110 and 120. Opening the choice at 110 dismisses Boosts at 100, whose
// listener closes it, and leaves Offline at 120 alone. A panel that is merely covered returns when
// the one above closes; a dismissed one does not.
TEST_F(ModalTest, APanelTheGameOpensOverThePlayersCanCloseThemForGood) {
    Panel boosts = panel("Boosts", 100);
    Panel choice = panel("FrameChoice", 110, false);
    Panel offline = panel("Offline", 120);
    choice.modal->dismissesBelow = true;
    wakeAll();
    open(offline);
    open(boosts);
    open(choice);
    EXPECT_EQ(dismissed, std::vector<std::string>{"Boosts"}) << "only what lies below it";
    choice.modal->close();
    EXPECT_EQ(Modal::top(), offline.modal);
    offline.modal->close();
    EXPECT_EQ(Modal::top(), nullptr) << "the boosts do not come back";
}

TEST_F(ModalTest, APanelOnAHiddenCanvasIsNotOpen) {
    Panel boosts = panel("Boosts", 100);
    wakeAll();
    open(boosts);
    ASSERT_TRUE(boosts.modal->isOpen());
    // Only the canvas is disabled. The panel's own object stays active, yet it no longer counts as
    // open, and the back key passes it by.
    canvas->setEnabled(false);
    EXPECT_FALSE(boosts.modal->isOpen());
    EXPECT_EQ(Modal::top(), nullptr);
    EXPECT_TRUE(drawn().empty());
    back();
    EXPECT_TRUE(dismissed.empty());
}

} // namespace
