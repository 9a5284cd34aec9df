#include "services/ServiceLog.h"

#include <string>

#include "core/Engine.h"
#include "core/LocalClock.h"
#include "core/Log.h"
#include "core/LogFile.h"
#include "core/UtcTime.h"

namespace platform {

void ServiceLog::append(std::string_view fileName, nlohmann::json fields) {
    Engine* engine = Engine::current();
    if (engine == nullptr || engine->dataDir().empty()) return;
    const std::filesystem::path file = engine->dataDir() / fileName;
    // Written by hand so that "time" leads every line whatever the other keys are.
    std::string line = "{\"time\":\"" + UtcTime::format(LocalClock::now()) + '"';
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    for (auto& [key, value] : fields.items())
        line += ',' + nlohmann::json(key).dump(-1, ' ', false, replace) + ':' + value.dump(-1, ' ', false, replace);
    line += '}';
    // The same file as the debug log's: appended a whole line at a time and rotated, so a long
    // session never fills the phone.
    LogFile log;
    std::string error;
    if (!log.open(file, &error)) Log::warning(error);
    else if (!log.append(line)) Log::warning("could not append to ", file.string());
}

} // namespace platform
