#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/SaveRecord.h"

class RecordReader;

// The closed list of record types the save file may hold, each with its decoder. A "$type" not in
// the list is never built: the store leaves such a record in the file as it found it. The store
// knows none of the game's records itself: the game hands its one table over at start-up (see
// scenes/SaveRecordList), so the save store never depends on the subsystems it saves.
class SaveRecordTypes {
public:
    using Decoder = std::unique_ptr<SaveRecord> (*)(RecordReader& in);
    struct Entry {
        std::string_view type; // the "$type" written in the file
        Decoder decode;
    };

    // Makes `table` the closed list; it must outlive every decode (a static table). Until a table
    // is installed every record reads as of an unknown type and is carried over untouched.
    static void install(std::span<const Entry> table);

    enum class Status { Decoded, UnknownType, Bad };
    struct Decoded {
        Status status = Status::Bad;
        std::unique_ptr<SaveRecord> record; // set when Decoded
        std::string type;                   // the "$type" the file gave, when it is a text
        std::string problem;                // why, when Bad
        std::vector<std::string> repairs;   // fields brought back into range, when Decoded
    };

    // Decodes one component's record: a map with a text "$type" naming a listed type, whose
    // fields pass that type's checks (see RecordReader for the values it repairs).
    static Decoded decode(const nlohmann::json& record);

private:
    static Decoder find(std::string_view type);
    static std::span<const Entry> table_;
};
