/*
 * Passes resource calls to the loader of the engine running at that moment. With no engine, a load
 * fails with a message and an unload reports 0 dropped.
 */
#include "storage/Resources.h"

#include "core/Engine.h"
#include "storage/ResourceLoader.h"

namespace platform {

std::shared_ptr<const nlohmann::json> Resources::loadJson(std::string_view resourcePath, std::string* error) {
    Engine* e = Engine::current();
    if (e == nullptr) {
        // A caller may pass null when it does not want the message.
        if (error) *error = "no engine is running to load " + std::string(resourcePath);
        return nullptr;
    }
    return e->resources().loadJson(resourcePath, error);
}

std::size_t Resources::unloadUnused() {
    Engine* e = Engine::current();
    return e ? e->resources().unloadUnused() : 0;
}

} // namespace platform
