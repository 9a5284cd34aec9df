#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "gallery/IGalleryRecords.h"
#include "persistence/ISaveable.h"
#include "persistence/SaveRecord.h"
#include "platform/app/Dumpable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GalleryFrame;
class RecordReader;

// Keeps, per level number, whether the level has been finished and which frame it got, saves
// both and shows them on the gallery's pictures. Every array is indexed by level number; entry 0
// is never used.
class GalleryFrameManager : public platform::Component,
                            public IGalleryRecords,
                            public ISaveable,
                            public platform::Dumpable {
public:
    struct SaveData final : SaveRecord {
        static constexpr std::string_view type = "GalleryFrameManager.SaveData";
        // Far beyond any level count the game will ship; a damaged file cannot make it allocate more.
        static constexpr std::size_t maxEntries = 10000;

        std::vector<bool> levelsUnlocked_s;
        std::vector<std::int32_t> selectedFrames_s;

        std::string_view typeName() const override { return type; }
        void encode(RecordWriter& out) const override;
        static std::unique_ptr<SaveRecord> decode(RecordReader& in);
    };

    static platform::Ref<GalleryFrameManager> Instance;

    // Scene data: one entry per level number plus entry 0.
    std::vector<platform::Ref<GalleryFrame>> galleryFrames;
    std::vector<bool> levelsUnlocked;
    std::vector<std::int32_t> selectedFrames;

    void setLevelFrame(int levelNumber, int value) override;
    void UpdateGalleries();

    std::string_view saveClassName() const override { return "GalleryFrameManager"; }
    std::unique_ptr<SaveRecord> CaptureState() const override;
    bool RestoreState(const SaveRecord& state) override;

    void dumpGlobal(nlohmann::json& root) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    // Lengthens the state arrays to cover every picture, with unfinished entries.
    void coverGallery();
};
