/*
 * Formats log messages and sends them to stderr and, while it is open, to the log file. The level
 * filter sits in the header's templates, so write itself prints whatever level it is given. One
 * mutex covers both outputs, which keeps lines from different threads whole and in the same order
 * in each.
 */
#include "core/Log.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <mutex>

#include "core/LogFile.h"

namespace platform {
namespace {
struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    LogFile file;
};
// Built on first use, so logging works even from another file's static initialisation.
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

// A line keeps its start and says how much was cut: a script or a data file can hand over a value
// of any size, and one huge line would make the log useless to read.
std::string_view cut(std::string_view message, std::string& storage) {
    if (message.size() <= Log::maxLineLength) return message;
    // Reading message[keep] is in range because the message is longer than the limit. If a
    // three-byte character starts at byte 1999, byte 2000 is a continuation byte, so keep drops to
    // 1999 and a 2500-byte message reports 501 more bytes.
    std::size_t keep = Log::maxLineLength;
    while (keep > 0 && (static_cast<unsigned char>(message[keep]) & 0xc0) == 0x80) --keep; // whole UTF-8 characters
    storage = std::string(message.substr(0, keep)) + "... (" + std::to_string(message.size() - keep) + " more bytes)";
    return storage;
}
} // namespace

void Log::setLevel(LogLevel l) { state().level = l; }
LogLevel Log::level() { return state().level; }

bool Log::parseLevel(std::string_view text, LogLevel& out) {
    // Matching against levelName keeps the accepted words identical to the printed ones; `out` is
    // untouched when none fits.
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
    std::string error;
    if (!s.file.open(file, &error)) std::cerr << "[warning] " << error << "; logging to the terminal only\n";
}

void Log::closeFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::write(LogLevel l, std::string_view whole) {
    // Must outlive `message`, which may point into it.
    std::string storage;
    std::string_view message = cut(whole, storage);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::cerr << "[" << levelName(l) << "] " << message << "\n";
    if (s.file.isOpen()) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
        s.file.append(std::string(stamp) + " [" + levelName(l) + "] " + std::string(message));
    }
}

} // namespace platform
