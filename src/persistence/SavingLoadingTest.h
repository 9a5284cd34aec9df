#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

class SaveableEntity;

// The save store of the game scene: reads the save file when it wakes and restores every saved
// object present (before anything in the scene starts), and writes it on pause, on quit and on
// request (a won level).
//
// A save reads the file again and replaces, for each saveable object that is active now, the
// records of its components; everything else in the file stays as it was: entries of objects that
// are absent or inactive, of ids no object has, records of component classes the object does not
// carry, and records of types this build does not know. The file therefore only ever grows.
// How damaged files are handled is told in SaveFile; a record that cannot be restored, or is
// restored with repaired fields, is logged and its file's exact bytes are copied aside before a
// later save replaces that record (once: a start before that save finds the copy already made).
class SavingLoadingTest : public platform::Component {
public:
    static platform::Ref<SavingLoadingTest> Instance;

    // Scene data: the folder of the save file; empty means the engine's data folder.
    std::filesystem::path saveFolder;

    // "<data folder>/save.txt"; empty when there is no data folder (nothing is read or written).
    std::string SavePath() const;
    // Prints the save file of `dataFolder` as JSON on `out`, decoded as the game decodes it, and
    // changes nothing on disk. 0; 1 with the message logged when the file is absent or damaged.
    static int dumpSave(const std::filesystem::path& dataFolder, std::ostream& out);
    // Saves now; false (logged) when nothing could be written.
    bool SaveData();
    // Reads the file and restores every saveable object that is active now.
    void LoadData();

    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

protected:
    void awake() override;

private:
    static std::vector<SaveableEntity*> activeEntities();
    static void capture(nlohmann::json& graph);
};
