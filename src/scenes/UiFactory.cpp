/*
 * Assembles the scenes' UI from a few nested builders. Below the canvas, node makes the object and
 * its rectangle from a Box; image, icon and label add one component to a node, and bar, counter,
 * button and modal combine those. A modal is a pair: a hidden backdrop carrying the Modal
 * component, and the panel as its direct child. Callers keep only the panel, so modalOf and open
 * climb to its parent to reach the rest.
 */
#include "scenes/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RectTransform.h"
#include "playfield/ButtonSound.h"
#include "scenes/UiPalette.h"

using namespace platform;

namespace {
// The button sticks out 30 units at full size, which leaves 18 of the 48 free.
constexpr float modalMargin = 48.0f; // room for the close button that overhangs the corner
}

Canvas& UiFactory::canvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = scene.createObject(name);
    object.addComponent<RectTransform>();
    Canvas& canvas = *object.addComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // The landscape layouts are made for 16:9; a wider screen (a phone on its side) keeps that
    // height in units rather than crowding the side columns.
    canvas.minHeight = 1080.0f;
    return canvas;
}

// The scene comes from the parent, so a child can't end up in a scene other than its parent's.
GameObject& UiFactory::node(Transform& parent, const std::string& name, const Box& box) {
    GameObject& object = parent.gameObject().scene().createObject(name, &parent);
    RectTransform& rect = *object.addComponent<RectTransform>();
    rect.setAnchors(box.anchorMin, box.anchorMax);
    rect.setPivot(box.pivot);
    rect.setSizeDelta(box.size);
    rect.setAnchoredPosition(box.position);
    return object;
}

Image& UiFactory::image(Transform& parent, const std::string& name, const Box& box, const std::string& sprite, glm::vec4 color) {
    Image& image = *node(parent, name, box).addComponent<Image>();
    // An empty name skips both the lookup and the sliced type, leaving an image with colour alone.
    if (!sprite.empty()) {
        image.setSprite(SpriteLibrary::get(sprite));
        image.type = ImageType::Sliced;
    }
    image.setColor(color);
    return image;
}

Image& UiFactory::icon(Transform& parent, const std::string& name, const Box& box, const std::string& sprite, glm::vec4 color) {
    Image& image = *node(parent, name, box).addComponent<Image>();
    image.setSprite(SpriteLibrary::get(sprite));
    image.preserveAspect = true;
    // The picture takes no presses itself, so it doesn't catch those meant for the control it lies
    // on.
    image.raycastTarget = false;
    image.setColor(color);
    return image;
}

Image& UiFactory::bar(Transform& parent, const std::string& name, const Box& box, glm::vec4 background, glm::vec4 fill) {
    Image& back = image(parent, name, box, "pill", background);
    Image& front = image(back.transform(), "Fill", stretch(), "pill", fill);
    // Replaces the Sliced type that image() has just set; the fill amount needs the Filled type.
    front.type = ImageType::Filled;
    front.setFillAmount(0.0f);
    return front;
}

Label& UiFactory::label(Transform& parent, const std::string& name, const Box& box, const std::string& text, float fontSize,
                        glm::vec4 color) {
    Label& label = *node(parent, name, box).addComponent<Label>();
    label.setText(text);
    label.fontSize = fontSize;
    label.setColor(color);
    return label;
}

Label& UiFactory::counter(Transform& parent, const std::string& name, const Box& box, const std::string& icon) {
    Image& pill = image(parent, name, box, "pill", UiPalette::shade);
    // Pinned by its left edge 12 units in and 92 wide, the icon covers 12 to 104.
    UiFactory::icon(pill.transform(), "Icon", Box{{0, 0.5f}, {0, 0.5f}, {92, 92}, {12, 0}, {0, 0.5f}}, icon);
    // The amount is 120 units narrower than the pill and shifted right by 52, so it runs from 112
    // to 8 short of the right edge, clear of the icon.
    Label& amount = label(pill.transform(), "Amount", Box{{0, 0}, {1, 1}, {-120, 0}, {52, 0}, {0.5f, 0.5f}}, "0", 56);
    amount.bold = true;
    return amount;
}

Modal& UiFactory::backdrop(Transform& root, const std::string& name, glm::vec4 color, int sortingOrder) {
    Image& dim = image(root, name, stretch(), "", color);
    Modal& modal = Modal::add(dim.gameObject(), sortingOrder);
    dim.gameObject().setActive(false);
    return modal;
}

Transform& UiFactory::modal(Transform& root, const std::string& name, const std::string& title, glm::vec2 size,
                            const ModalStyle& style) {
    Modal& modal = backdrop(root, name, style.backdrop, style.sortingOrder);
    // The close button calls dismiss, not close, so without this handler it still reaches whatever
    // the caller added to onDismiss.
    if (style.closesOnDismiss) modal.onDismiss().add(&modal, &Modal::close);
    Image& panel = image(modal.transform(), "Panel", at({0.5f, 0.5f}, size), "panel", UiPalette::panel);
    // A panel laid out for a tall phone shrinks to fit a landscape window, its close button too.
    panel.gameObject().addComponent<FitInParent>()->margin = modalMargin;
    // Spans the panel's width, from 20 to 140 units below its top edge; content should start under
    // that.
    label(panel.transform(), "Title", Box{{0, 1}, {1, 1}, {0, 120}, {0, -20}, {0.5f, 1}}, title, 72).bold = true;
    // The close button sits on the panel's corner, clear of the title.
    if (style.closeButton)
        button(panel.transform(), "CloseButton", Box{{1, 1}, {1, 1}, {110, 110}, {30, 30}, {1, 1}}, "X", UiPalette::red)
            .onClick()
            .add(&modal, &Modal::dismiss);
    return panel.transform();
}

// Works only for a panel returned by modal() that still sits directly under its backdrop, since
// neither the parent nor the component is checked.
Modal& UiFactory::modalOf(Transform& panel) { return *panel.parent()->gameObject().getComponent<Modal>(); }

// Activates the backdrop, the object that was hidden; the panel shows along with it.
void UiFactory::open(Transform& panel) { panel.parent()->gameObject().setActive(true); }

Button& UiFactory::button(Transform& parent, const std::string& name, const Box& box, const std::string& caption,
                          glm::vec4 color, std::function<void()> onClick) {
    Image& face = image(parent, name, box, "button", color);
    Button& button = *face.gameObject().addComponent<Button>();
    face.gameObject().addComponent<ButtonSound>();
    // The caption follows the box height: 110 units give a font size of 46.2. A vertically
    // stretched box holds a difference there, not a height, so it suits no caption.
    if (!caption.empty()) label(face.transform(), "Caption", stretch(), caption, box.size.y * 0.42f).bold = true;
    if (onClick) button.onClick().add(&button, std::move(onClick));
    return button;
}

void UiFactory::setSound(Button& button, const std::string& clip) {
    if (auto* sound = button.getComponent<ButtonSound>()) sound->clip = clip;
}
