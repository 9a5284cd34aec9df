#pragma once
#include <string>
#include <vector>

namespace platform {
class Host;
}

// The level figure's commands of the automation script.
class FigureCommands {
public:
    // Registers `clear-figure`.
    static void addTo(platform::Host& host);
    static constexpr const char* help = "clear-figure                 break every piece of the level's figure";

    // Breaks every piece still standing in the level, each as if its health ran out (it counts
    // for the progress, puffs its smoke and goes). False with `error` when no level is running.
    static bool clearFigure(const std::vector<std::string>& args, std::string& error);
};
