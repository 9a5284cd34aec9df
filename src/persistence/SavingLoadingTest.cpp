/*
 * Connects the scene's SaveableEntity objects with the SaveFile on disk. Loading reads the file
 * once and hands each active entity the entry under its id; saving reads the file afresh, lays the
 * current records over that graph and writes it back. No graph is kept between calls, so the file
 * itself is the only store. Pause and quit both go through SaveData().
 */
#include "persistence/SavingLoadingTest.h"

#include <charconv>
#include <ostream>

#include "persistence/SaveFile.h"
#include "persistence/SaveableEntity.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/AtomicFile.h"

using namespace platform;

Ref<SavingLoadingTest> SavingLoadingTest::Instance;

namespace {
std::string shortest(float value) {
    char text[32];
    // to_chars writes the fewest digits that read back as the same float and adds no terminator,
    // so the string is built from the end pointer. 1.5f gives "1.5".
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, ec == std::errc() ? end : text);
}
} // namespace

void SavingLoadingTest::awake() {
    claimInstance(Instance);
    LoadData();
}

namespace {
constexpr const char* kSaveFileName = "save.txt";
} // namespace

std::string SavingLoadingTest::SavePath() const {
    // A saveFolder set in the scene wins over the engine's folder.
    const std::filesystem::path& folder = saveFolder.empty() ? Engine::current()->dataDir() : saveFolder;
    return folder.empty() ? std::string() : (folder / kSaveFileName).string();
}

int SavingLoadingTest::dumpSave(const std::filesystem::path& dataFolder, std::ostream& out) {
    SaveFile file(dataFolder / kSaveFileName);
    nlohmann::json graph;
    std::string problem;
    if (!file.inspect(graph, problem)) {
        Log::error("save: ", problem);
        return 1;
    }
    out << graph.dump(2) << "\n";
    return 0;
}

void SavingLoadingTest::LoadData() {
    if (SavePath().empty()) {
        Log::warning("save: no data folder, so progress is neither restored nor saved");
        return;
    }
    SaveFile file(SavePath());
    SaveFile::Contents contents;
    std::string error;
    if (!file.read(contents, error)) return; // logged; every object keeps its defaults
    bool all = true;
    for (SaveableEntity* entity : activeEntities()) {
        auto entry = contents.graph.find(entity->ID());
        // RestoreState comes before `all` in the &&, so one bad entity does not keep the later
        // ones from being restored.
        if (entry != contents.graph.end()) all = entity->RestoreState(*entry, contents.source.string()) && all;
    }
    // When no file was read the graph is empty, no entity is restored and `all` stays true, so
    // copyAside is not called with an empty source.
    if (!all && AtomicFile::copyAside(contents.source, "corrupt", &error).empty())
        Log::error("save: could not keep a copy of ", contents.source.string(), ": ", error);
}

bool SavingLoadingTest::SaveData() {
    if (SavePath().empty()) return false;
    SaveFile file(SavePath());
    SaveFile::Contents contents;
    std::string error;
    // The fresh read supplies the entries to carry over as well as the bytes for the backup. If it
    // fails, saving stops here, because a write would replace data that could not be read.
    if (!file.read(contents, error)) {
        Log::error("save: not saved: ", error);
        return false;
    }
    capture(contents.graph);
    if (!file.write(contents.graph, contents, error)) {
        Log::error("save: not saved: ", error);
        return false;
    }
    Log::info("data saved");
    return true;
}

void SavingLoadingTest::capture(nlohmann::json& graph) {
    for (SaveableEntity* entity : activeEntities()) {
        if (entity->ID().empty()) {
            Log::warning("save: ", entity->gameObject().path(), " has a SaveableEntity without an id; not saved");
            continue;
        }
        // operator[] adds a null entry for a new id, which the next line turns into a map; an
        // entry of any other kind is replaced too. Entities that share an id share this entry, and
        // the later one wins for a class both carry.
        nlohmann::json& entry = graph[entity->ID()];
        if (!entry.is_object()) entry = nlohmann::json::object();
        // Record by record, so records of classes this object no longer carries stay in the file.
        nlohmann::json state = entity->CaptureState();
        for (auto& record : state.items()) entry[record.key()] = std::move(record.value());
    }
}

std::vector<SaveableEntity*> SavingLoadingTest::activeEntities() {
    std::vector<SaveableEntity*> found;
    for (Scene* scene : Engine::current()->liveScenes()) {
        for (std::size_t i = 0; i < scene->objectCount(); ++i) {
            GameObject& object = scene->objectAt(i);
            if (!object.activeInHierarchy()) continue;
            for (SaveableEntity* entity : object.getComponents<SaveableEntity>()) found.push_back(entity);
        }
    }
    return found;
}

void SavingLoadingTest::onApplicationPause(bool paused) {
    if (paused) SaveData();
}

void SavingLoadingTest::onApplicationQuit() {
    if (SaveData()) {
        Log::info("Application ending after ", shortest(Time::time()), " seconds...DATA SAVED");
        return;
    }
    Log::error("Application ending after ", shortest(Time::time()), " seconds...DATA NOT SAVED");
    // Marks the quit as failed so that the host can end with a failing exit code.
    Engine::current()->reportQuitFailure();
}
