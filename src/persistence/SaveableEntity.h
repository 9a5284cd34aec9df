#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

class ISaveable;

// Gives a saved scene object its permanent key in the save file and gathers the records of the
// ISaveable components on that object: the entity's state is a map class name → record.
class SaveableEntity : public platform::Component {
public:
    // Set when the scene is authored and never changed once players have saves: a new id orphans
    // the old entry.
    std::string id;
    const std::string& ID() const { return id; }

    // id ← a fresh random UUID (version 4) in its 36-character lower-case form.
    void GenerateID();

    // Every ISaveable component's record under its class name; of two components of one class
    // the later wins.
    nlohmann::json CaptureState() const;
    // Hands each ISaveable component the record under its class name; components without an
    // entry keep their fields. A record that cannot be restored is logged with `source` (the
    // file), the id, the type and the reason, and skipped; one restored with repaired fields is
    // logged the same way, field by field. False when any was skipped or repaired, so the caller
    // keeps a copy of the file as it was.
    bool RestoreState(const nlohmann::json& state, const std::string& source);

private:
    bool restoreOne(ISaveable& component, const nlohmann::json& record, const std::string& source);
};
