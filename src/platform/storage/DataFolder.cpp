#include "storage/DataFolder.h"

#include "core/Log.h"
#include "core/ProjectSettings.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {
// An empty variable counts as unset: `GAME_DATA_DIR= game` must not mean "the current folder".
std::optional<std::filesystem::path> envPath(const std::string& name) {
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}
} // namespace

std::filesystem::path DataFolder::resolve(const std::optional<std::filesystem::path>& cliDir) {
    std::filesystem::path folder = choose(cliDir);
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    // Absolute, so that a later change of the working folder cannot move the save file.
    if (!ec) folder = absolute;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::error("cannot create the data folder ", folder.string(), ": ", ec.message());
    return folder;
}

std::filesystem::path DataFolder::choose(const std::optional<std::filesystem::path>& cliDir) {
    const ProjectSettings& project = ProjectSettings::current();
    if (cliDir && !cliDir->empty()) return *cliDir;
    if (auto dir = envPath(project.dataDirVariable)) return *dir;
    if (auto xdg = envPath("XDG_DATA_HOME")) {
        if (xdg->is_absolute()) return *xdg / project.fileStem;
        Log::warning("ignoring XDG_DATA_HOME=", xdg->string(), ": it is not an absolute path");
    }
    return homeFolder() / ".local" / "share" / project.fileStem;
}

std::filesystem::path DataFolder::homeFolder() {
    if (auto home = envPath("HOME")) return *home;
    // Services and some launchers start us without HOME; the password database still knows it.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0')
        return entry->pw_dir;
    Log::warning("HOME is not set and the user has no home folder; keeping data under the current folder");
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

} // namespace platform
