#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "scenes/UiLayers.h"

namespace platform {
class Button;
class Canvas;
class GameObject;
class Image;
class Label;
class Modal;
class Scene;
class Transform;
} // namespace platform

// How a modal panel of UiFactory::modal looks and what dismissing it does.
struct ModalStyle {
    int sortingOrder = UiLayers::panel;
    bool closeButton = true;     // the X on the panel's corner
    bool closesOnDismiss = true; // the X, the backdrop and the back key close it; when false
                                 // the caller adds what they do to the Modal's onDismiss
    glm::vec4 backdrop{0, 0, 0, 0.55f};
};

// Builds the UI objects the scenes are made of, in canvas units of the 1080×1920 reference screen.
class UiFactory {
public:
    struct Box {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 size{100.0f};
        glm::vec2 position{0.0f};
        glm::vec2 pivot{0.5f};
    };
    static Box stretch() { return Box{{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }
    static Box at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0}) {
        return Box{anchor, anchor, size, position, {0.5f, 0.5f}};
    }
    // Pinned by its own corner `anchor` to the same corner of its parent.
    static Box corner(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) { return Box{anchor, anchor, size, position, anchor}; }

    static platform::Canvas& canvas(platform::Scene& scene, const std::string& name, int sortingOrder = 0);
    static platform::GameObject& node(platform::Transform& parent, const std::string& name, const Box& box);
    // An image with a sprite of the sprite library ("" for a plain colour).
    static platform::Image& image(platform::Transform& parent, const std::string& name, const Box& box,
                                  const std::string& sprite, glm::vec4 color);
    // A picture of the sprite library, drawn whole and keeping its shape.
    static platform::Image& icon(platform::Transform& parent, const std::string& name, const Box& box,
                                 const std::string& sprite, glm::vec4 color = glm::vec4(1.0f));
    // A bar: a background with a fill image that grows from the left; returns the fill.
    static platform::Image& bar(platform::Transform& parent, const std::string& name, const Box& box,
                                glm::vec4 background, glm::vec4 fill);
    // A button drawn as a sprite of the library with a caption; `onClick` runs on every click.
    // A press sounds a click; setSound gives a button another clip of the sound board.
    static void setSound(platform::Button& button, const std::string& clip);
    static platform::Button& button(platform::Transform& parent, const std::string& name, const Box& box,
                                    const std::string& caption, glm::vec4 color, std::function<void()> onClick = {});
    // A full-screen backdrop made a modal layer (platform::Modal): it blocks and covers everything
    // drawn below it; hidden at first. Build the panel under it.
    static platform::Modal& backdrop(platform::Transform& root, const std::string& name, glm::vec4 color,
                                     int sortingOrder);
    // A titled panel on a dimmed backdrop: a modal that the X, a tap on the backdrop and the back
    // key close. Hidden at first: open it with open(panel). Returns the panel.
    static platform::Transform& modal(platform::Transform& root, const std::string& name, const std::string& title,
                                      glm::vec2 size, const ModalStyle& style = {});
    // The modal a panel made by modal() belongs to, and opening it.
    static platform::Modal& modalOf(platform::Transform& panel);
    static void open(platform::Transform& panel);
    // An icon and an amount in a pill, for the coin and diamond counters; returns the amount.
    static platform::Label& counter(platform::Transform& parent, const std::string& name, const Box& box,
                                    const std::string& icon);
    static platform::Label& label(platform::Transform& parent, const std::string& name, const Box& box,
                                  const std::string& text, float fontSize, glm::vec4 color = glm::vec4(1.0f));
};
