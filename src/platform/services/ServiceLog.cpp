#include "services/ServiceLog.h"

#include <fstream>

#include "core/Engine.h"
#include "core/LocalClock.h"
#include "core/Log.h"
#include "core/UtcTime.h"

namespace platform {

void ServiceLog::append(std::string_view fileName, nlohmann::json fields) {
    Engine* engine = Engine::current();
    if (engine == nullptr || engine->dataDir().empty()) return;
    const std::filesystem::path file = engine->dataDir() / fileName;
    std::ofstream out(file, std::ios::app);
    // Written by hand so that "time" leads every line whatever the other keys are.
    out << "{\"time\":\"" << UtcTime::format(LocalClock::now()) << '"';
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    for (auto& [key, value] : fields.items())
        out << ',' << nlohmann::json(key).dump(-1, ' ', false, replace) << ':' << value.dump(-1, ' ', false, replace);
    out << "}\n";
    if (!out) Log::warning("could not append to ", file.string());
}

} // namespace platform
