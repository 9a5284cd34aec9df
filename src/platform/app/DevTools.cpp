/*
 * Switches the current engine's development break on or off; NDEBUG decides at compile time
 * whether a request has any effect, and without an engine it is dropped.
 */
#include "app/DevTools.h"

#include "core/Engine.h"
#include "core/Log.h"

namespace platform {

bool DevTools::enabled() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void DevTools::requestBreak() {
    Engine* e = Engine::current();
    if (!enabled() || e == nullptr) return;
    e->setDevBreak(!e->devBreak());
    Log::info(e->devBreak() ? "development break: game time frozen" : "development break: game time runs again");
}

} // namespace platform
