#include "core/Log.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

namespace platform {
namespace {
struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    std::ofstream file;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* levelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
    }
    return "off";
}
} // namespace

void Log::setLevel(LogLevel l) { state().level = l; }
LogLevel Log::level() { return state().level; }

bool Log::parseLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == levelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

void Log::openFile(const std::filesystem::path& file) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.file.open(file, std::ios::app);
    if (!s.file) std::cerr << "[warning] cannot open the log file " << file.string() << "\n";
}

void Log::closeFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::write(LogLevel l, std::string_view message) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::cerr << "[" << levelName(l) << "] " << message << "\n";
    if (s.file.is_open()) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
        s.file << stamp << " [" << levelName(l) << "] " << message << "\n";
        s.file.flush();
    }
}

} // namespace platform
