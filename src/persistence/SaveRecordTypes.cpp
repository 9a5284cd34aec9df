#include "persistence/SaveRecordTypes.h"

#include <array>
#include <utility>

#include "economy/UpgradeCalculate.h"
#include "gallery/GalleryFrameManager.h"
#include "missions/Mission_Eggs.h"
#include "missions/Mission_Merge.h"
#include "missions/Mission_Playtime.h"
#include "missions/Mission_Upgrade.h"
#include "missions/Mission_doUpgrades.h"
#include "missions/Mission_missionTemplate.h"
#include "persistence/RecordReader.h"

SaveRecordTypes::Decoder SaveRecordTypes::find(std::string_view type) {
    // Every saved component's record, and nothing else.
    static constexpr std::array<std::pair<std::string_view, Decoder>, 8> known{{
        {UpgradeCalculate::SaveData::type, &UpgradeCalculate::SaveData::decode},
        {Mission_missionTemplate::SaveData::type, &Mission_missionTemplate::SaveData::decode},
        {Mission_doUpgrades::SaveData::type, &Mission_doUpgrades::SaveData::decode},
        {Mission_Upgrade::SaveData::type, &Mission_Upgrade::SaveData::decode},
        {Mission_Merge::SaveData::type, &Mission_Merge::SaveData::decode},
        {Mission_Eggs::SaveData::type, &Mission_Eggs::SaveData::decode},
        {Mission_Playtime::SaveData::type, &Mission_Playtime::SaveData::decode},
        {GalleryFrameManager::SaveData::type, &GalleryFrameManager::SaveData::decode},
    }};
    for (const auto& [name, decoder] : known)
        if (name == type) return decoder;
    return nullptr;
}

SaveRecordTypes::Decoded SaveRecordTypes::decode(const nlohmann::json& record) {
    Decoded out;
    if (!record.is_object()) {
        out.problem = "not a record (a map of fields)";
        return out;
    }
    auto type = record.find(SaveRecord::typeKey);
    if (type == record.end() || !type->is_string()) {
        out.problem = std::string("no text ") + SaveRecord::typeKey;
        return out;
    }
    out.type = type->get<std::string>();
    Decoder decoder = find(out.type);
    if (decoder == nullptr) {
        out.status = Status::UnknownType;
        return out;
    }
    RecordReader in(record);
    std::unique_ptr<SaveRecord> decoded = decoder(in);
    if (!in.ok()) {
        out.problem = in.problem();
        return out;
    }
    out.status = Status::Decoded;
    out.record = std::move(decoded);
    return out;
}
