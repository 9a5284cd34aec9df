#pragma once
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// The debug log: every line goes to stderr and, once a data folder is known, to "<fileStem>.log" there
// (the project settings name it).
// Messages are built from their parts: Log::info("built template ", n).
class Log {
public:
    // Longer messages are cut there (see write).
    static constexpr std::size_t maxLineLength = 2000;

    static void setLevel(LogLevel level);
    static LogLevel level();
    static bool parseLevel(std::string_view text, LogLevel& out);
    // Opens (appending) the log file; lines written before this only reach stderr. The file is
    // rotated as it grows (LogFile), so it never fills the disk.
    static void openFile(const std::filesystem::path& file);
    static void closeFile();

    // A message longer than maxLineLength keeps its first maxLineLength bytes and says how many
    // were cut.
    static void write(LogLevel level, std::string_view message);

    template <class... A> static void debug(const A&... a) { emit(LogLevel::Debug, a...); }
    template <class... A> static void info(const A&... a) { emit(LogLevel::Info, a...); }
    template <class... A> static void warning(const A&... a) { emit(LogLevel::Warning, a...); }
    template <class... A> static void error(const A&... a) { emit(LogLevel::Error, a...); }

private:
    template <class... A> static void emit(LogLevel l, const A&... a) {
        if (l < level()) return;
        std::ostringstream s;
        (s << ... << a);
        write(l, s.str());
    }
};

} // namespace platform
