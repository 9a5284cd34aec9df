#pragma once

namespace platform {
class Host;
}

// Everything the engine is told about Crumblo before it runs: its names and folders, its save
// record types, its pictures and sounds, and the script commands and save dump it adds to the host.
class GameProject {
public:
    // The project settings, the save record list and the game's art. Runs before anything else.
    static void install();
    // The game's script commands (`give`, `clear-figure`) and --dump-save.
    static void addTo(platform::Host& host);
};
