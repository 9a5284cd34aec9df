#pragma once
#include <filesystem>
#include <optional>

namespace platform {

// Where the game keeps its save file, its preference keys and the local logs.
class DataFolder {
public:
    // The first that is set and not empty wins: the --data-dir value, the variable the project
    // settings name (dataDirVariable), $XDG_DATA_HOME/<fileStem> (only when absolute, as the XDG
    // rules ask), $HOME/.local/share/<fileStem>.
    // The folder is created if missing; a failure to create it is logged, not thrown, because the
    // game still runs (its writes then fail one by one, each with its own message).
    // Depends only on its argument and the environment, so tests drive it with setenv.
    static std::filesystem::path resolve(const std::optional<std::filesystem::path>& cliDir);

private:
    static std::filesystem::path choose(const std::optional<std::filesystem::path>& cliDir);
    static std::filesystem::path homeFolder();
};

} // namespace platform
