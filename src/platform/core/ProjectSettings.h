#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// What the engine knows of the game it runs, handed over by the game at start-up before anything
// else (the way a project's settings are): names, folders and the help of the script commands the
// game adds. The engine itself names no game, file or asset.
struct ProjectSettings {
    std::string productName = "Game";   // window title, the usage text
    std::string tagline;                // the usage text's first line under the name
    std::string fileStem = "game";      // the data folder's name, the log's and screenshots' names
    std::string dataDirVariable;        // environment variable naming the data folder; empty: none
    std::string assetsDirVariable;      // environment variable naming the assets folder; empty: none
    std::filesystem::path assetsDir;    // the assets folder when the variable is not set
    std::vector<std::string> scriptHelp; // one line per script command the game adds

    // The settings in force; the defaults until the game installs its own.
    static const ProjectSettings& current();
    static void install(ProjectSettings settings);
};

} // namespace platform
