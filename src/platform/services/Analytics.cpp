/*
 * Turns game events into JSON lines in a log file, and into debug messages. An event passes
 * through send, which drops it with a warning unless initialize has run for the current engine.
 * That state is a single engine id, so replacing the engine ends the initialisation without any
 * reset call.
 */
#include "services/Analytics.h"

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/Log.h"
#include "services/ServiceLog.h"

namespace platform {
namespace {
// Initialisation belongs to one engine's life: a new engine (a new test) starts uninitialised.
std::uint64_t g_initializedFor = 0;
constexpr const char* kLog = "analytics.log";

void send(std::string_view name, nlohmann::json fields) {
    if (!Analytics::initialized()) {
        Log::warning("analytics: event ", name, " before initialisation is dropped");
        return;
    }
    // Text that is not valid UTF-8 would make dump throw; the replace handler substitutes a
    // replacement character instead.
    Log::debug("analytics: ", name, " ", fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    nlohmann::json line{{"event", name}};
    // The fields join the event name in one flat object; a field called "event" would overwrite
    // the name.
    line.update(fields);
    ServiceLog::append(kLog, std::move(line));
}
} // namespace

void Analytics::initialize() {
    if (initialized()) return;
    g_initializedFor = Engine::current() ? Engine::current()->id() : 0;
    Log::info("analytics: initialised");
    ServiceLog::append(kLog, {{"event", "initialize"}});
}

// The engine is tested first, so the id 0 held before initialisation never counts while no engine
// exists.
bool Analytics::initialized() { return Engine::current() && g_initializedFor == Engine::current()->id(); }

void Analytics::progressionEvent(ProgressionStatus status, std::string_view progression, std::int32_t score) {
    send("progression", {{"status", statusName(status)}, {"progression", progression}, {"score", score}});
}

const char* Analytics::statusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    }
    return "unknown";
}

} // namespace platform
