/*
 * Turns collision callbacks into a list, in order of arrival, that a test can read once the run is
 * over.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

// Records every contact begin its object receives.
class ContactLog : public platform::Component {
public:
    struct Entry {
        std::string other;
        std::vector<platform::ContactPoint> contacts;
        glm::vec3 relativeVelocity;
    };
    std::vector<Entry> entries;
    int countWith(const std::string& other) const {
        int n = 0;
        for (const Entry& e : entries) n += e.other == other ? 1 : 0;
        return n;
    }
    void onCollisionEnter(const platform::Collision& c) override {
        // A begin without a game object is filed under "?", so it still counts as an entry.
        entries.push_back({c.gameObject ? c.gameObject->name() : "?", c.contacts, c.relativeVelocity});
    }
};
