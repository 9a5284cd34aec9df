/*
 * Turns the command line into options and then either reports an error with exit code 2, prints
 * the usage with 0, or builds the host and returns the result of its run.
 */
#include <iostream>

#include "platform/app/Host.h"
#include "platform/app/HostOptions.h"
#include "scenes/Autoplayer.h"
#include "scenes/GameProject.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
    GameProject::install();
    platform::HostOptions options;
    std::string error;
    if (!platform::HostOptions::parse(argc, argv, {}, options, error, {Autoplayer::levelsOption})) {
        std::cerr << "crumblo: " << error << "\n";
        return 2;
    }
    // Handled before the host is constructed, so asking for help starts no game.
    if (options.help) {
        std::cout << platform::HostOptions::usage("crumblo")
                  << "\nAutoplay: --autoplay greedy buys the cheapest affordable card, taps, claims and picks\n"
                     "frames; --autoplay-levels N stops after N levels. Reports go to the data folder.\n";
        return 0;
    }
    platform::Host host(options);
    GameProject::addTo(host);
    // The scenes are registered through this callback, which the host receives only after addTo()
    // has been given it.
    return host.run([](platform::SceneManager& scenes) { GameScenes::registerAll(scenes); });
}
