#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"

namespace platform {

// The host program's command line.
struct HostOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<float> fixedDt;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::string> autoplay; // a playing policy the game registered
    std::optional<std::filesystem::path> audioOut; // headless: the game's sound rendered to a WAV
    bool dumpSave = false;
    bool help = false;
    LogLevel logLevel = LogLevel::Info;
    int width = 540;
    int height = 960;
    std::vector<std::string> extra; // options a game adds (e.g. --showcase)
    std::map<std::string, std::string> extraValues; // valued options a game adds, by name

    // `extraFlags` are the game's options without a value, `extraValued` those with one.

    // False with `error` set for an unknown option or a bad value.
    static bool parse(int argc, const char* const* argv, const std::vector<std::string>& extraFlags,
                      HostOptions& out, std::string& error, const std::vector<std::string>& extraValued = {});
    static std::string usage(const std::string& program);
};

} // namespace platform
