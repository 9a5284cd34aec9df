/*
 * Sets up small physics experiments: the builders create named objects through the engine, run
 * advances it in whole frames, and log gives back what an object recorded. Walls get a collider
 * alone and serve as fixed surroundings, while balls and pieces also get a Rigidbody and move.
 */
#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/ContactLog.h"

// An engine with a physics world and builders for the usual bodies, every object logging its
// contact begins.
class PhysicsScene {
public:
    static constexpr float frame = 1.0f / 60.0f;

    platform::Engine engine{7};
    // Must stay declared after engine: members are built in this order and destroyed in reverse,
    // so the world never outlives the engine it was given.
    platform::PhysicsWorld world{engine};

    // Maximum keeps the bounce at 1 against a duller surface, and Minimum keeps friction at 0
    // against a rough one, so a rebound need not cost speed.
    static platform::PhysicsMaterial bouncy() {
        platform::PhysicsMaterial m;
        m.bounciness = 1.0f;
        m.friction = 0.0f;
        m.bounceCombine = platform::PhysicsCombine::Maximum;
        m.frictionCombine = platform::PhysicsCombine::Minimum;
        return m;
    }

    platform::GameObject& wall(const std::string& name, glm::vec3 center, glm::vec3 size) {
        return engine.instantiate(name, [&](platform::GameObject& o) {
            o.addComponent<platform::BoxCollider>()->setSize(size);
            o.addComponent<ContactLog>();
        }, nullptr, center);
    }

    // A sphere that flies in its horizontal plane without spinning or falling.
    platform::GameObject& ball(const std::string& name, glm::vec3 at, glm::vec3 velocity, float radius = 0.5f) {
        platform::GameObject& o = engine.instantiate(name, [&](platform::GameObject& b) {
            auto* rb = b.addComponent<platform::Rigidbody>();
            rb->setUseGravity(false);
            rb->setAngularDrag(0.0f);
            rb->setConstraints(platform::Rigidbody::FreezePositionY | platform::Rigidbody::FreezeRotation);
            auto* s = b.addComponent<platform::SphereCollider>();
            s->setRadius(radius);
            s->setMaterial(bouncy());
            b.addComponent<ContactLog>();
        }, nullptr, at);
        // The builder has already run when instantiate returns, so the Rigidbody can be fetched
        // here.
        o.getComponent<platform::Rigidbody>()->setVelocity(velocity);
        return o;
    }

    // A figure piece: a box that can only move up and down.
    platform::GameObject& piece(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(0.96f, 1.0f, 0.96f)) {
        return engine.instantiate(name, [&](platform::GameObject& o) {
            o.setLayer(13);
            o.addComponent<platform::BoxCollider>()->setSize(size);
            // Gravity is left alone, so a piece drops when its support goes, but a hit cannot push
            // it sideways or tip it.
            o.addComponent<platform::Rigidbody>()->setConstraints(platform::Rigidbody::FreezePositionX |
                                                                  platform::Rigidbody::FreezePositionZ |
                                                                  platform::Rigidbody::FreezeRotation);
            o.addComponent<ContactLog>();
        }, nullptr, at);
    }

    void run(float seconds) {
        // Rounds to the nearest frame, since a quotient such as 11.9999 for 0.2 s would otherwise
        // be cut to 11. Less than half a frame runs nothing.
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.tick(frame);
    }

    // The object must carry a ContactLog, as the pointer is dereferenced unchecked.
    static const ContactLog& log(const platform::GameObject& o) { return *o.getComponent<ContactLog>(); }
};
