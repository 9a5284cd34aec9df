/*
 * Gives each test its own engine holding one canvas and a registered UI system. Input and screen
 * size are reached through static calls rather than through the engine, so SetUp puts both into a
 * known state before it creates the canvas. Tests then build elements under a parent transform and
 * use resize to change the resolution and lay out again in one step.
 */
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::testing {

// A screen-space canvas in an engine without a renderer, with the UI system taking pointer input.
class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        Screen::setResolution(1080, 1920);
        GameObject& root = scene().createObject("Canvas");
        canvas = root.addComponent<Canvas>();
        engine.addSystem(&ui);
    }
    // The engine was handed the address of ui, and ui, declared after engine, is destroyed before
    // it, so it is unregistered first.
    void TearDown() override { engine.removeSystem(&ui); }
    Scene& scene() { return engine.activeScene(); }

    RectTransform& element(const std::string& name, Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                           glm::vec2 position, glm::vec2 size) {
        GameObject& o = scene().createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->setAnchors(anchorMin, anchorMax);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(position);
        return *rt;
    }
    void wakeAll() { engine.wake(canvas->gameObject()); }
    void resize(int w, int h) {
        Screen::setResolution(w, h);
        UiSystem::layout();
    }

    Engine engine{1};
    UiSystem ui;
    Canvas* canvas = nullptr;
};

} // namespace platform::testing
