#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

class RecordWriter;

// The state one saved component hands out and takes back: a plain value record nested in the
// component (UpgradeCalculate::SaveData …). In the save file it is a map of its fields plus
// "$type", the record's type name, which picks its decoder from the closed list of
// SaveRecordTypes: a file can name a type, but never make the game build one that is not listed.
class SaveRecord {
public:
    virtual ~SaveRecord() = default;

    // "UpgradeCalculate.SaveData": the owner's class name and the record's.
    virtual std::string_view typeName() const = 0;
    virtual void encode(RecordWriter& out) const = 0;

    // The record as the save file holds it: its fields and "$type".
    nlohmann::json toJson() const;

    static constexpr const char* typeKey = "$type";
};
