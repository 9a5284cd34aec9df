/*
 * Moves state between a scene object's ISaveable components and the JSON map stored under the
 * object's id. Capturing asks each component for a record; restoring finds each record by class
 * name, has SaveRecordTypes decode it and hands the result to the component. A failure is confined
 * to its own record, and the combined result tells the caller whether the file was taken over
 * exactly.
 */
#include "persistence/SaveableEntity.h"

#include <random>

#include "persistence/ISaveable.h"
#include "persistence/SaveRecordTypes.h"
#include "platform/core/Log.h"

using platform::Log;

void SaveableEntity::GenerateID() {
    // Ids must differ across machines and runs, so they come from the system's entropy rather
    // than from the engine's seeded generator.
    std::random_device entropy;
    unsigned char bytes[16];
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(entropy());
    // Keeps the low four bits and sets the high four to 4: 0xff becomes 0x4f.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40); // version 4
    // Sets the top two bits to 10, so 0xff becomes 0xbf and this byte's first digit is 8, 9, a or
    // b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += hex[bytes[i] >> 4];
        text += hex[bytes[i] & 0x0f];
    }
    id = std::move(text);
}

nlohmann::json SaveableEntity::CaptureState() const {
    nlohmann::json state = nlohmann::json::object();
    for (auto* component : gameObject().getComponents<ISaveable>())
        state[std::string(component->saveClassName())] = component->CaptureState()->toJson();
    return state;
}

bool SaveableEntity::RestoreState(const nlohmann::json& state, const std::string& source) {
    if (!state.is_object()) {
        Log::error("save: ", source, ": entry ", id, " is a ", state.type_name(), ", not a map of components; skipped");
        return false;
    }
    bool all = true;
    for (auto* component : gameObject().getComponents<ISaveable>()) {
        auto entry = state.find(component->saveClassName());
        // restoreOne stands on the left of && so that it still runs after an earlier record has
        // failed.
        if (entry != state.end()) all = restoreOne(*component, *entry, source) && all;
    }
    return all;
}

bool SaveableEntity::restoreOne(ISaveable& component, const nlohmann::json& record, const std::string& source) {
    const std::string where = source + ": " + id + "/" + std::string(component.saveClassName());
    SaveRecordTypes::Decoded decoded = SaveRecordTypes::decode(record);
    switch (decoded.status) {
    case SaveRecordTypes::Status::UnknownType:
        Log::error("save: ", where, ": unknown record type ", decoded.type, "; not restored");
        return false;
    case SaveRecordTypes::Status::Bad:
        Log::error("save: ", where, ": bad ", decoded.type.empty() ? "record" : decoded.type, ": ", decoded.problem,
                   "; not restored");
        return false;
    case SaveRecordTypes::Status::Decoded: break;
    }
    // A listed type can still sit under the wrong class name; the component itself refuses it
    // here.
    if (!component.RestoreState(*decoded.record)) {
        Log::error("save: ", where, ": holds a ", decoded.type, " record, which is not this component's; not restored");
        return false;
    }
    for (const std::string& repaired : decoded.repairs) Log::error("save: ", where, ": repaired ", decoded.type, ": ", repaired);
    // The component already holds the repaired values; false only reports that they differ from
    // the file.
    return decoded.repairs.empty();
}
