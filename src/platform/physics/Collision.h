#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "physics/ContactPoint.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// A contact that has just begun, as delivered to onCollisionEnter of every component of both
// objects. The pointers are valid for the duration of the callback.
struct Collision {
    GameObject* gameObject = nullptr; // the other object
    Collider* collider = nullptr;     // the other object's collider
    Rigidbody* rigidbody = nullptr;   // the other object's body; null for a static collider
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f}; // this object's velocity minus the other's, before the contact

    const ContactPoint& contact(std::size_t i) const { return contacts.at(i); }
};

} // namespace platform
