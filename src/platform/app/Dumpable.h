#pragma once
#include <nlohmann/json.hpp>

namespace platform {

// A component that shows its state in the automation script's `dump`: in its object's entry,
// and/or as a section of its own at the top of the dump (a manager under its class name).
class Dumpable {
public:
    virtual ~Dumpable() = default;
    virtual void dumpObject(nlohmann::json& /*entry*/) const {}
    virtual void dumpGlobal(nlohmann::json& /*root*/) const {}
};

} // namespace platform
