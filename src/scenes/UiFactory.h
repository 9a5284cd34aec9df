#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace platform {
class Button;
class Canvas;
class GameObject;
class Image;
class Label;
class Scene;
class Transform;
} // namespace platform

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
    static platform::Button& button(platform::Transform& parent, const std::string& name, const Box& box,
                                    const std::string& caption, glm::vec4 color, std::function<void()> onClick = {});
    // A titled panel over a dimmed screen that swallows taps, closed by its X button; hidden at
    // first (activate the returned panel's parent to open it). Returns the panel.
    static platform::Transform& modal(platform::Transform& root, const std::string& name, const std::string& title,
                                      glm::vec2 size);
    static platform::Label& label(platform::Transform& parent, const std::string& name, const Box& box,
                                  const std::string& text, float fontSize, glm::vec4 color = glm::vec4(1.0f));
};
