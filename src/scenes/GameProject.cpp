/*
 * Describes the game to the engine through global settings and registries, then adds its commands
 * and save dump to a given host. The settings go in before the save records, art and sounds are
 * installed.
 */
#include "scenes/GameProject.h"

#include <iostream>

#include "economy/EconomyCommands.h"
#include "levels/FigureCommands.h"
#include "persistence/SavingLoadingTest.h"
#include "platform/app/Host.h"
#include "platform/core/ProjectSettings.h"
#include "scenes/Autoplayer.h"
#include "scenes/GameArt.h"
#include "scenes/GameSounds.h"
#include "scenes/SaveRecordList.h"

using namespace platform;

void GameProject::install() {
    ProjectSettings project;
    project.productName = "Crumblo";
    project.tagline = "balls, bumpers and a voxel figure that crumbles.";
    project.fileStem = "crumblo";
    project.dataDirVariable = "CRUMBLO_DATA_DIR";
    project.assetsDirVariable = "CRUMBLO_ASSETS_DIR";
    project.assetsDir = CRUMBLO_ASSETS_DIR;
    project.scriptHelp = {EconomyCommands::help, FigureCommands::help};
    // The settings are moved away here, so fill in each field above this line.
    ProjectSettings::install(std::move(project));
    SaveRecordList::install();
    GameArt::install();
    GameSounds::install();
}

void GameProject::addTo(Host& host) {
    EconomyCommands::addTo(host);
    FigureCommands::addTo(host);
    Autoplayer::addTo(host);
    // Only registers the dump; it prints to standard output when the host calls it.
    host.setSaveDump([](const std::filesystem::path& dataDir) { return SavingLoadingTest::dumpSave(dataDir, std::cout); });
}
