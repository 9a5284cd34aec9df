#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// Runs the built game binary with `args` (stderr folded into the output) and gives back its
// exit code and output. Each run gets a fresh data folder unless `dataDir` is passed.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

inline std::filesystem::path freshDataDir(const std::string& tag) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("crumblo-" + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline GameRun runGame(const std::string& args) {
    GameRun run;
    std::string command = std::string(CRUMBLO_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::filesystem::path writeScript(const std::filesystem::path& dir, const std::string& text) {
    auto file = dir / "script.txt";
    std::ofstream(file) << text;
    return file;
}
