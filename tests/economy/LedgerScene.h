#pragma once
#include <memory>

#include "economy/UpgradeCalculate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

// The smallest scene the economy's components need: an engine and a woken ledger.
class LedgerScene {
public:
    LedgerScene() {
        platform::GameObject& object = engine->activeScene().createObject("Ledger");
        ledger = object.addComponent<UpgradeCalculate>();
        engine->wake(object);
    }

    // An object with one component of type T, woken at once; `setup` fills its fields first.
    template <class T, class F> T* add(const char* name, F&& setup) {
        platform::GameObject& object = engine->activeScene().createObject(name);
        T* component = object.addComponent<T>();
        setup(*component);
        engine->wake(object);
        return component;
    }
    void frame() { engine->tick(1.0f / 60.0f); }

    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>(1);
    UpgradeCalculate* ledger = nullptr;
};
