/*
 * Holds the gallery's progress and pushes it onto the pictures. A filed choice or a restored save
 * changes the two state arrays, and UpdateGalleries then copies them to the pictures, level by
 * level. Those arrays can be shorter than the picture list, so coverGallery has to run before they
 * are indexed by picture.
 */
#include "gallery/GalleryFrameManager.h"

#include <algorithm>

#include "gallery/GalleryFrame.h"
#include "persistence/RecordReader.h"
#include "persistence/RecordWriter.h"
#include "platform/core/Log.h"

using namespace platform;

Ref<GalleryFrameManager> GalleryFrameManager::Instance;

void GalleryFrameManager::awake() {
    // A component that does not get the single instance stops here and never publishes itself as
    // the records keeper.
    if (!claimInstance(Instance)) return;
    IGalleryRecords::Instance = this;
    coverGallery();
}

void GalleryFrameManager::onDestroy() {
    // Each reference is cleared only while it still names this component, so destroying a
    // duplicate leaves the surviving one published.
    if (Instance.get() == this) Instance = nullptr;
    if (IGalleryRecords::Instance.get() == this) IGalleryRecords::Instance = nullptr;
}

void GalleryFrameManager::setLevelFrame(int levelNumber, int value) {
    // Entry 0 is refused too: with 51 entries, levels 1 to 50 pass.
    if (levelNumber < 1 || levelNumber >= static_cast<int>(galleryFrames.size())) {
        // A level the gallery has no picture for: keeping it would only grow the save file.
        Log::warning("GalleryFrameManager: level ", levelNumber, " has no gallery picture; frame ", value, " not kept");
        return;
    }
    coverGallery();
    levelsUnlocked[levelNumber] = true;
    selectedFrames[levelNumber] = value;
    UpdateGalleries();
}

void GalleryFrameManager::UpdateGalleries() {
    coverGallery();
    for (std::size_t i = 1; i < galleryFrames.size(); ++i)
        if (galleryFrames[i]) galleryFrames[i]->setGalleryFrame(levelsUnlocked[i], selectedFrames[i]);
}

void GalleryFrameManager::coverGallery() {
    // Taking the longest of the three means nothing saved is cut off: 51 pictures and 40 saved
    // levels give 51 entries, while 60 saved levels stay 60.
    const std::size_t size = std::max({galleryFrames.size(), levelsUnlocked.size(), selectedFrames.size()});
    levelsUnlocked.resize(size, false);
    selectedFrames.resize(size, 0);
}

std::unique_ptr<SaveRecord> GalleryFrameManager::CaptureState() const {
    auto data = std::make_unique<SaveData>();
    data->levelsUnlocked_s = levelsUnlocked;
    data->selectedFrames_s = selectedFrames;
    return data;
}

bool GalleryFrameManager::RestoreState(const SaveRecord& state) {
    const auto* data = dynamic_cast<const SaveData*>(&state);
    // A record of another type is rejected before any state changes.
    if (data == nullptr) return false;
    levelsUnlocked = data->levelsUnlocked_s;
    selectedFrames = data->selectedFrames_s;
    // A save from a version with fewer levels: the newer levels are simply not finished yet.
    UpdateGalleries();
    return true;
}

void GalleryFrameManager::dumpGlobal(nlohmann::json& root) const {
    nlohmann::json finished = nlohmann::json::object();
    for (std::size_t i = 1; i < levelsUnlocked.size(); ++i)
        if (levelsUnlocked[i]) finished[std::to_string(i)] = i < selectedFrames.size() ? selectedFrames[i] : 0;
    root["GalleryFrameManager"] = {{"pictures", galleryFrames.empty() ? 0 : galleryFrames.size() - 1},
                                   {"finishedFrames", finished}};
}

void GalleryFrameManager::SaveData::encode(RecordWriter& out) const {
    out.bools("levelsUnlocked_s", levelsUnlocked_s);
    out.int32s("selectedFrames_s", selectedFrames_s);
}

std::unique_ptr<SaveRecord> GalleryFrameManager::SaveData::decode(RecordReader& in) {
    auto data = std::make_unique<SaveData>();
    data->levelsUnlocked_s = in.bools("levelsUnlocked_s", maxEntries);
    data->selectedFrames_s = in.int32s("selectedFrames_s", maxEntries);
    return data;
}
