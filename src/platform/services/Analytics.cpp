#include "services/Analytics.h"

#include <fstream>

#include "core/Engine.h"
#include "core/LocalClock.h"
#include "core/Log.h"

namespace platform {
namespace {
// Initialisation belongs to one engine's life: a new engine (a new test) starts uninitialised.
std::uint64_t g_initializedFor = 0;

void append(std::string_view name, std::string_view details) {
    Engine* e = Engine::current();
    if (e == nullptr || e->dataDir().empty()) return;
    std::ofstream out(e->dataDir() / "analytics.log", std::ios::app);
    out << "{\"time\":" << LocalClock::localSeconds() << ",\"event\":\"" << name << "\",\"details\":" << details << "}\n";
}
} // namespace

void Analytics::initialize() {
    if (initialized()) return;
    g_initializedFor = Engine::current() ? Engine::current()->id() : 0;
    Log::info("analytics: initialised");
    append("initialize", "{}");
}

bool Analytics::initialized() { return Engine::current() && g_initializedFor == Engine::current()->id(); }

void Analytics::event(std::string_view name, std::string_view detailsJson) {
    if (!initialized()) {
        Log::warning("analytics: event ", name, " before initialisation is dropped");
        return;
    }
    Log::debug("analytics: ", name, " ", detailsJson);
    append(name, detailsJson);
}

} // namespace platform
