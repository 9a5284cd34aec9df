#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Game code's view of the running engine's resource loader.
class Resources {
public:
    // Null, with *error naming the resource, its file and the problem, when it cannot be loaded.
    static std::shared_ptr<const nlohmann::json> loadJson(std::string_view resourcePath, std::string* error);
    // The engine's "free unreferenced memory": drops cached resources nobody holds.
    static std::size_t unloadUnused();
};

} // namespace platform
